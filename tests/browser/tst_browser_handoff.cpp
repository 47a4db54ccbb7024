// The whole road from the browser to the downloader, with both programs as
// installed: the browser opens the demo site's home page, a search, a watch
// page, and "Download This Video Now!" puts its address on the clipboard,
// where the downloader (started by the browser in tray mode) finds it and
// opens its Add dialog with it. Driven from outside with xdotool under Xvfb.
#include "browser/ui/browser_layout.h"
#include "desktop_probe.h"
#include "site_log.h"
#include "tests/support/demo_site.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace desktop_probe;
namespace layout = quillon::browser::layout;

namespace {

constexpr int kWait = 60000;
const QString kInstalled = QStringLiteral(QUILLON_INSTALLED_DIR);
const QString kBrowserTitle = QStringLiteral("^Quillon Browser$");
// The desktop shows the downloader's name after the dialog's own title.
const QString kAddDialogTitle = QStringLiteral("^Add New Download");
// Where the first result link of the demo site's results page stands in the
// page: the list's first line, a little into its text.
const QPoint kFirstResultInPage(70, 33);
// The Add dialog's address box, from the dialog's top-left corner.
const QPoint kAddDialogAddressBox(260, 56);

}  // namespace

class TestBrowserHandOff final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    for (const char *program : {"browser", "quillon"}) {
      if (!QFileInfo(kInstalled + QLatin1Char('/') + QLatin1String(program)).isExecutable())
        QSKIP("the programs are not installed in build/installed (scripts/build does it)");
    }
    QVERIFY(m_folder.isValid());
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
  }

  void cleanupTestCase() {
    if (m_browser.state() != QProcess::NotRunning) {
      m_browser.kill();
      m_browser.waitForFinished();
    }
    for (qint64 pid : ProcessesOf(QStringLiteral("quillon"), m_marker)) Kill(pid);
  }

  void watchPageReachesTheDownloadersAddDialog() {
    const QString settings = m_folder.filePath(QStringLiteral("settings"));
    QDir().mkpath(settings);
    m_marker = "QUILLON_SETTINGS_DIR=" + settings.toLocal8Bit();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUILLON_SETTINGS_DIR"), settings);
    environment.insert(QStringLiteral("QUILLON_TEMP_DIR"), m_folder.filePath("tmp"));
    environment.insert(QStringLiteral("QUILLON_SAVE_DIR"), m_folder.filePath("save"));
    environment.insert(QStringLiteral("QUILLON_VIDEO_SITE_HOST"), m_site.host());
    environment.remove(QStringLiteral("QUILLON_APP_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    m_browser.setProcessEnvironment(environment);
    m_browser.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_browser.start(kInstalled + QStringLiteral("/browser"), {});
    QVERIFY(m_browser.waitForStarted(kWait));

    // The browser shows the home page and has started the downloader.
    QVERIFY2(WaitUntil([] { return WindowsNamed(kBrowserTitle).size() == 1; }, kWait, &m_browser),
             "no browser window");
    const QRect browser = WindowGeometry(WindowsNamed(kBrowserTitle).first());
    QVERIFY(!browser.isNull());
    QVERIFY2(WaitUntil([&] { return Requested(m_site, QStringLiteral("/")); }, kWait, &m_browser),
             "the home page was not asked for");
    QVERIFY2(WaitUntil([&] { return ProcessesOf(QStringLiteral("quillon"), m_marker).size() == 1; },
                       kWait, &m_browser),
             "the downloader did not start");

    // A search from the search box.
    ClickAt(browser.topLeft() + layout::kSearchBox.center());
    TypeText(QStringLiteral("funny cats"));
    PressKeys(QStringLiteral("Return"));
    QVERIFY2(
        WaitUntil(
            [&] { return Requested(m_site, QStringLiteral("/results?search_query=funny%20cats")); },
            kWait, &m_browser),
        "no search");

    // The first result opens its watch page; the click is repeated until the
    // results page has been drawn under the pointer.
    const QString watchPath = QStringLiteral("/watch?v=demo0001");
    const QPoint firstResult = browser.topLeft() + layout::kWebView.topLeft() + kFirstResultInPage;
    QVERIFY(
        retryUntil([&] { ClickAt(firstResult); }, [&] { return Requested(m_site, watchPath); }));

    // The button hands the address over; it is enabled once the address box
    // shows the watch page, so it is pressed until the dialog appears.
    const QPoint downButton = browser.topLeft() + layout::kDownButton.center();
    QVERIFY(retryUntil([&] { ClickAt(downButton); },
                       [&] { return !WindowsNamed(kAddDialogTitle).isEmpty(); }));
    const QString address = m_site.host() + watchPath;
    QCOMPARE(ClipboardText(), address);

    // The dialog's address box holds exactly that address: copy it out.
    const QRect dialog = WindowGeometry(WindowsNamed(kAddDialogTitle).first());
    QVERIFY(!dialog.isNull());
    ClickAt(dialog.topLeft() + kAddDialogAddressBox);
    PressKeys(QStringLiteral("ctrl+a"));
    PressKeys(QStringLiteral("ctrl+c"));
    QTRY_COMPARE_WITH_TIMEOUT(ClipboardText(), address, kWait);
    QCOMPARE(ProcessesOf(QStringLiteral("quillon"), m_marker).size(), 1);
  }

 private:
  template <typename Act, typename Done>
  static bool retryUntil(Act act, Done done) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < kWait) {
      act();
      QElapsedTimer settle;
      settle.start();
      while (settle.elapsed() < 2000) {
        if (done()) return true;
        QTest::qWait(100);
      }
    }
    return done();
  }

  QTemporaryDir m_folder;
  quillon::test::DemoSite m_site;
  QProcess m_browser;
  QByteArray m_marker = "QUILLON_SETTINGS_DIR=unset";
};

QTEST_GUILESS_MAIN(TestBrowserHandOff)
#include "tst_browser_handoff.moc"
