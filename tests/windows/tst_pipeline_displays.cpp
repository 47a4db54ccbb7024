/*
 * Runs the main window against a local demo video site and checks what the pipeline's results
 * show. That covers the verification question and check page at startup, the reset of the zone,
 * strip, panel and Setting button after a finished download, and the tray message after a failed
 * one. A DesktopRecorder catches every http and file address handed to the desktop, so opened
 * pages and folders can be counted without starting other programs. SiteSetup points the window at
 * the site before startUp, which starts the work.
 */
#include <QDesktopServices>
#include <QDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include "common/chrome/picture_button.h"
#include "common/chrome/window_chrome.h"
#include "downloader/app/download_pipeline.h"
#include "downloader/app/task_list.h"
#include "downloader/app/ui/completion_sound.h"
#include "downloader/app/ui/main_window.h"
#include "downloader/app/ui/tray_icon.h"
#include "downloader/intake/ui/add_dialog.h"
#include "downloader/intake/ui/drop_zone.h"
#include "tests/support/demo_site.h"
#include "window_test_support.h"

using namespace quillon;
using quillon::testing::Folders;
using quillon::testing::MessageBoxAnswerer;

// Records what the windows hand to the desktop instead of starting a browser
// or a file manager.
class DesktopRecorder : public QObject {
  Q_OBJECT

 public:
  // Registering for http and file routes QDesktopServices::openUrl for those schemes to the open
  // slot. The slot is named by string, so it must stay a slot, and the destructor unregisters both
  // schemes so a later recorder starts clean.
  DesktopRecorder() {
    QDesktopServices::setUrlHandler("http", this, "open");
    QDesktopServices::setUrlHandler("file", this, "open");
  }
  ~DesktopRecorder() override {
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("file");
  }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl &url) { opened << url; }
};

class PipelineDisplaysTest : public QObject {
  Q_OBJECT

 private slots:
  void verificationDemandedTellsAndOpensTheCheckPage();
  void normalCheckPageShowsNothing();
  void finishedTaskResetsTheDisplays();
  void failedTaskIsToldInTheTray();
};

namespace {

// Both the setup's site host and its bug-report host are set to the demo site's host.
MainWindowSetup SiteSetup(const Folders &folders, const quillon::test::DemoSite &site) {
  MainWindowSetup setup = folders.setup(site.host(), QStringLiteral("127.0.0.1"));
  setup.bugReportHost = site.host();
  return setup;
}

// The dialog is started at once, so the task exists when this returns.
void AddTask(MainWindow &window, const QString &address) {
  window.openAddDialogWith(address);
  window.addDialog()->start();
}

}  // namespace

void PipelineDisplaysTest::verificationDemandedTellsAndOpensTheCheckPage() {
  quillon::test::DemoSite site({QStringLiteral("--captcha")});
  QVERIFY2(site.start(), qPrintable(site.errorString()));
  Folders folders;
  DesktopRecorder desktop;
  MessageBoxAnswerer answerer;
  MainWindow window(SiteSetup(folders, site));
  window.startUp({});
  // With the captcha option, startUp alone, with no task added, must raise one Verify question and
  // open one page under the site's host.
  QTRY_COMPARE_WITH_TIMEOUT(answerer.count(), 1, 20000);
  QCOMPARE(answerer.seen()[0].title, QStringLiteral("Verify"));
  QCOMPARE(answerer.seen()[0].text, QStringLiteral("You have not verified YouTube Code yet.\r\n"
                                                   "Please Add new download AFTER verified."));
  QCOMPARE(answerer.seen()[0].icon, QMessageBox::NoIcon);
  QTRY_COMPARE(desktop.opened.size(), 1);
  QCOMPARE(desktop.opened[0].toString(), site.host() + "/browse?s=mp&c=10&l=&b=1");
}

void PipelineDisplaysTest::normalCheckPageShowsNothing() {
  quillon::test::DemoSite site;
  QVERIFY2(site.start(), qPrintable(site.errorString()));
  Folders folders;
  DesktopRecorder desktop;
  MessageBoxAnswerer answerer;
  MainWindow window(SiteSetup(folders, site));
  window.startUp({});
  QTRY_VERIFY_WITH_TIMEOUT(!site.requests("/browse").isEmpty(), 20000);
  // The extra half second gives a late question or page opening time to show before both are
  // checked as absent.
  QTest::qWait(500);
  QCOMPARE(answerer.count(), 0);
  QVERIFY(desktop.opened.isEmpty());
}

void PipelineDisplaysTest::finishedTaskResetsTheDisplays() {
  quillon::test::DemoSite site;
  QVERIFY2(site.start(), qPrintable(site.errorString()));
  Folders folders;
  // This setup file leaves open-folder on and the drop zone present, which the checks below rely
  // on.
  folders.writeSetupIni("0\r\n0\r\n");
  DesktopRecorder desktop;
  MainWindow window(SiteSetup(folders, site));
  window.startUp({});
  AddTask(window, site.watchUrl("demo0001"));
  QCOMPARE(window.dropZone()->face(), DropZone::Face::Busy);
  QVERIFY(window.progressPanel()->isVisible());
  // The download runs for real against the site, hence the long timeout, and the task leaving the
  // list marks its end.
  QTRY_COMPARE_WITH_TIMEOUT(window.tasks()->count(), 0, 60000);
  QCOMPARE(QDir(folders.path("save")).entryList({"*.mp4"}, QDir::Files).size(), 1);
  QCOMPARE(window.dropZone()->face(), DropZone::Face::Idle);
  QVERIFY(!window.dropZone()->progressShown());
  QCOMPARE(window.dropZone()->progressText(), QStringLiteral("0%"));
  QVERIFY(!window.progressPanel()->isVisible());
  QCOMPARE(window.progressStrip()->width(), 1);
  QVERIFY(window.windowChrome()->toolbarButton(MainWindow::kSettingCommand)->isVisible());
  QCOMPARE(window.completionSound()->plays(), 1);
  // "After downloading: Open the folder".
  QCOMPARE(desktop.opened.size(), 1);
  // The save folder is opened as a file URL with a trailing slash.
  QCOMPARE(desktop.opened[0], QUrl::fromLocalFile(folders.path("save") + '/'));
  QVERIFY(window.lv()->isVisible());
}

void PipelineDisplaysTest::failedTaskIsToldInTheTray() {
  quillon::test::DemoSite site;
  QVERIFY2(site.start(), qPrintable(site.errorString()));
  Folders folders;
  // This setup file turns open-folder off and keeps the zone.
  folders.writeSetupIni("1\r\n0\r\n");
  MainWindow window(SiteSetup(folders, site));
  DownloadPipeline::Options options = window.pipeline()->options();
  // Set before startUp so that the first server error ends the task rather than being retried.
  options.maxAttempts = 1;
  window.pipeline()->setOptions(options);
  window.startUp({});
  AddTask(window, site.watchUrl("status500-01"));
  QTRY_COMPARE_WITH_TIMEOUT(window.tasks()->count(), 0, 60000);
  QVERIFY2(window.trayIcon()->lastMessage().startsWith("Download failed: "),
           qPrintable(window.trayIcon()->lastMessage()));
  // The message names the save folder, and no completion sound plays for a failure.
  QVERIFY(window.trayIcon()->lastMessage().contains(folders.path("save")));
  QCOMPARE(window.completionSound()->plays(), 0);
  QCOMPARE(window.dropZone()->face(), DropZone::Face::Idle);
}

QTEST_MAIN(PipelineDisplaysTest)
#include "tst_pipeline_displays.moc"
