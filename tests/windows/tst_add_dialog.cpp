/*
 * Drives the add-download dialog in-process and checks what it shows, refuses and records. Each
 * test builds a fresh Fixture, constructs an AddDialog from Fixture::setup(), works its widgets
 * through accessors, and then calls start() or clicks a button. It then inspects the task list,
 * the clipboard, the save path, and the fixture's window and timer. Message boxes are answered by
 * MessageBoxAnswerer and save dialogs by SaveDialogAnswerer, each created before the call that
 * opens the box. The fixed clock kNow makes every generated file name predictable.
 */
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "downloader/app/task_list.h"
#include "downloader/app/ui/art_button.h"
#include "downloader/intake/output_profiles.h"
#include "downloader/intake/ui/add_dialog.h"
#include "window_test_support.h"

using namespace quillon;
using quillon::testing::Folders;
using quillon::testing::MessageBoxAnswerer;

namespace {

// Fixed clock handed to the dialog through setup().now. The default save names and the temp name
// are built from it; for example, the temp name 3_5_14_3_9 is month, day, hour, minute and second.
const QDateTime kNow(QDate(2026, 3, 5), QTime(14, 3, 9));

// A main window stand-in, a clipboard watcher timer and a task list.
struct Fixture {
  Folders folders;
  TaskList tasks;
  QWidget mainWindow;
  // Stands in for the clipboard watcher's poll timer. The dialog is expected to stop it while open
  // and to restart it when closed, which several tests check through isActive().
  QTimer timerMsg;

  // Started in advance so that a stop caused by the dialog can be observed.
  Fixture() { timerMsg.start(500); }

  // Builds the dialog's input from the fixture's own objects and temporary folders. tempDir and
  // saveDir end in a slash, and the expected paths below show a single slash before the file name.
  // now returns kNow, so names never depend on the real clock.
  AddDialogSetup setup() {
    AddDialogSetup s;
    s.tasks = &tasks;
    s.mainWindow = &mainWindow;
    s.timerMsg = &timerMsg;
    s.videoSiteHost = QStringLiteral("http://site.test");
    s.appDir = folders.path("app");
    s.settingsDir = folders.path("settings");
    s.tempDir = folders.path("tmp") + '/';
    s.saveDir = folders.path("save") + '/';
    s.now = [] { return kNow; };
    return s;
  }
};

// Picks `name` in the next save dialog that opens (or cancels it when empty)
// and records its title and filters.
class SaveDialogAnswerer : public QObject {
 public:
  // Polls every 20 ms, because a modal file dialog blocks its caller and only the running event
  // loop can reach it. The timer stops at the first file dialog found, so one answerer handles one
  // dialog only.
  explicit SaveDialogAnswerer(const QString &name) : m_name(name) {
    connect(&m_timer, &QTimer::timeout, this, [this] {
      auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
      // There is no file dialog yet, or another modal box is up, so polling continues.
      if (!dialog) return;
      m_timer.stop();
      title = dialog->windowTitle();
      filters = dialog->nameFilters();
      defaultSuffix = dialog->defaultSuffix();
      // An empty name stands for Cancel. The cancelled row of saveDialogAppliesTheExtension uses
      // this to check that the save path keeps its old text.
      if (m_name.isEmpty()) {
        dialog->reject();
      } else {
        // The name box takes a full path, whatever folder the dialog shows.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(m_name);
        QMetaObject::invokeMethod(dialog, "accept");
      }
      // Counted for both outcomes, so a test can tell the dialog appeared even when it was
      // cancelled.
      ++opened;
    });
    m_timer.start(20);
  }
  int opened = 0;
  // Title, filters and suffix are copied before the dialog closes, so they can be checked after
  // the opening call returns.
  QString title;
  QStringList filters;
  QString defaultSuffix;

 private:
  QString m_name;
  QTimer m_timer;
};

}  // namespace

class AddDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void openingPausesWatcherAndDisablesMainWindow();
  void openingValues();
  void refusalsInOrder_data();
  void refusalsInOrder();
  void emptiedBoxStaysEmptyUnderProfile0();
  void emptySavePathOpensSaveDialogAndAddsNothing();
  void saveDialogAppliesTheExtension_data();
  void saveDialogAppliesTheExtension();
  void startAppendsTheTaskAndCloses();
  void backEmptiesClipboardAndGivesBackWindowAndWatcher();
  void profileSelection_data();
  void profileSelection();
  void profileReplacesAChosenPath();
  void typedChannelIsNoSelection();
};

void AddDialogTest::openingPausesWatcherAndDisablesMainWindow() {
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->show();
  QVERIFY(!f.timerMsg.isActive());
  QVERIFY(!f.mainWindow.isEnabled());
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Add New Download"));
  // Only the horizontal-centre bit is compared, so any vertical alignment passes.
  QCOMPARE(dialog->txtURL()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  QCOMPARE(dialog->closeGlyph()->toolTip(), QStringLiteral("Back"));
  dialog->close();
}

// The dialog is never shown here. Before any profile is chosen it sits on index 0 of seven
// profiles, with all six parameter boxes disabled but already holding their defaults.
void AddDialogTest::openingValues() {
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  QCOMPARE(dialog->cmbConvert()->currentIndex(), 0);
  QCOMPARE(dialog->cmbConvert()->count(), 7);
  QCOMPARE(dialog->parameterBox(kBoxAB)->currentText(), QStringLiteral("256"));
  QCOMPARE(dialog->parameterBox(kBoxVBR)->currentText(), QStringLiteral("1500"));
  QCOMPARE(dialog->parameterBox(kBoxSize)->currentText(), QStringLiteral("720x320"));
  QCOMPARE(dialog->parameterBox(kBoxFPS)->currentText(), QStringLiteral("29.97"));
  QCOMPARE(dialog->parameterBox(kBoxAR)->currentText(), QStringLiteral("48000"));
  QCOMPARE(dialog->parameterBox(kBoxAC)->currentText(), QStringLiteral("Stereo"));
  for (int box = 0; box < kParameterBoxCount; ++box)
    QVERIFY(!dialog->parameterBox(box)->isEnabled());
  // 14:03:09 on the 5th, profile 0.
  QCOMPARE(dialog->txtSave()->text(), f.folders.path("save") + "/51439.mp4");
  // The save folder must exist after construction alone, with no show() call.
  QVERIFY(QDir(f.folders.path("save")).exists());
  dialog->close();
}

void AddDialogTest::refusalsInOrder_data() {
  QTest::addColumn<QString>("address");
  QTest::addColumn<bool>("emptyParameter");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty address, empty parameter")
      << "" << true << "Please enter the URL of youtube video";
  // A single blank counts as an address, not as an empty one, so it fails the scheme check
  // instead.
  QTest::newRow("one blank") << " " << false << "URL must be based on HTTP Socket";
  QTest::newRow("htt") << "htt" << true << "URL must be based on HTTP Socket";
  QTest::newRow("no scheme") << "site.test/watch?v=abc" << false
                             << "URL must be based on HTTP Socket";
  QTest::newRow("empty parameter")
      << "Http://x" << true << "Please completely select convert parameters";
}

// Every refusal leaves the dialog open, the typed address unchanged and the task list empty. A
// parameter counts as missing once the FPS box's edit text is emptied.
void AddDialogTest::refusalsInOrder() {
  QFETCH(QString, address);
  QFETCH(bool, emptyParameter);
  QFETCH(QString, message);
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->show();
  dialog->txtURL()->setText(address);
  if (emptyParameter) dialog->parameterBox(kBoxFPS)->setEditText(QString());
  MessageBoxAnswerer answerer;
  dialog->start();
  QCOMPARE(answerer.count(), 1);
  QCOMPARE(answerer.seen()[0].text, message);
  QCOMPARE(answerer.seen()[0].title, QStringLiteral("Please"));
  QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
  QVERIFY(dialog->isVisible());
  QCOMPARE(dialog->txtURL()->text(), address);
  QCOMPARE(f.tasks.count(), 0);
  dialog->close();
}

// An emptied box stays empty after switching from kProfileWmv, which enables it, to kProfileHdMp4.
// The switch does not refill it with a default, so start() still refuses.
void AddDialogTest::emptiedBoxStaysEmptyUnderProfile0() {
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->show();
  dialog->cmbConvert()->setCurrentIndex(kProfileWmv);
  QVERIFY(dialog->parameterBox(kBoxAB)->isEnabled());
  dialog->parameterBox(kBoxAB)->setEditText(QString());
  dialog->cmbConvert()->setCurrentIndex(kProfileHdMp4);
  QVERIFY(dialog->parameterBox(kBoxAB)->currentText().isEmpty());
  dialog->txtURL()->setText("http://site.test/watch?v=a");
  MessageBoxAnswerer answerer;
  dialog->start();
  QCOMPARE(answerer.lastText(), QStringLiteral("Please completely select convert parameters"));
  QCOMPARE(f.tasks.count(), 0);
  dialog->close();
}

// With an empty save path, start() opens a Save As dialog instead of adding a task. The chosen
// name gains the profile's .mp3, but no task is appended, taskAdded is not emitted, and the dialog
// stays open holding the path. The file dialog's defaultSuffix is empty, so the extension comes
// from the add dialog itself.
void AddDialogTest::emptySavePathOpensSaveDialogAndAddsNothing() {
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->show();
  dialog->cmbConvert()->setCurrentIndex(kProfileMp3);
  dialog->txtURL()->setText("http://site.test/watch?v=a");
  dialog->txtSave()->clear();
  // A full path without an extension, typed into the name box.
  const QString chosen = f.folders.path("save") + "/song";
  SaveDialogAnswerer picker(chosen);
  QSignalSpy added(dialog, &AddDialog::taskAdded);
  dialog->start();
  QCOMPARE(picker.opened, 1);
  QCOMPARE(picker.title, QStringLiteral("Save As"));
  QCOMPARE(picker.filters, QStringList{"MP3 file(*.MP3) (*.mp3)"});
  QVERIFY(picker.defaultSuffix.isEmpty());
  QCOMPARE(dialog->txtSave()->text(), chosen + ".mp3");
  QCOMPARE(f.tasks.count(), 0);
  QCOMPARE(added.count(), 0);
  QVERIFY(dialog->isVisible());
  dialog->close();
}

// These rows pin the extension rule for Browse under the MP3 profile. A name already ending in
// .mp3, in any case, is kept. Anything else gets .mp3 appended, even after another extension:
// clip.wav becomes clip.wav.mp3.
void AddDialogTest::saveDialogAppliesTheExtension_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("expected");
  QTest::newRow("no extension") << "clip"
                                << "clip.mp3";
  QTest::newRow("upper case") << "clip.MP3"
                              << "clip.MP3";
  QTest::newRow("another extension") << "clip.wav"
                                     << "clip.wav.mp3";
  QTest::newRow("cancelled") << ""
                             << "";
}

void AddDialogTest::saveDialogAppliesTheExtension() {
  QFETCH(QString, name);
  QFETCH(QString, expected);
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->show();
  dialog->cmbConvert()->setCurrentIndex(kProfileMp3);
  const QString before = dialog->txtSave()->text();
  const QString folder = f.folders.path("save") + '/';
  // An empty row passes an empty name, which makes the answerer cancel.
  SaveDialogAnswerer picker(name.isEmpty() ? QString() : folder + name);
  QTest::mouseClick(dialog->cmdBrowse(), Qt::LeftButton);
  // The QTRY_ form also covers a browse dialog that is still pending when the click returns.
  QTRY_COMPARE(picker.opened, 1);
  // On Cancel the path keeps the MP3 profile's default, save/51439.mp3.
  QCOMPARE(dialog->txtSave()->text(), expected.isEmpty() ? before : folder + expected);
  dialog->close();
}

// Full success path. A clipboard address carrying an extra query parameter is handed in through
// takeAddress. Start then appends one task and closes the dialog, and the emitted and stored
// address lose the trailing &feature=related.
void AddDialogTest::startAppendsTheTaskAndCloses() {
  Fixture f;
  QGuiApplication::clipboard()->setText("http://site.test/watch?v=abc123&feature=related");
  auto *dialog = new AddDialog(f.setup());
  // The QPointer becomes null once the dialog is deleted, and the last check uses this to show the
  // dialog removes itself after Start.
  QPointer<AddDialog> alive(dialog);
  dialog->show();
  dialog->takeAddress(QGuiApplication::clipboard()->text());
  QSignalSpy added(dialog, &AddDialog::taskAdded);
  MessageBoxAnswerer answerer;
  QTest::mouseClick(dialog->cmdStart(), Qt::LeftButton);
  QCOMPARE(answerer.count(), 0);
  QCOMPARE(added.count(), 1);
  QCOMPARE(added[0][0].toString(), QStringLiteral("http://site.test/watch?v=abc123"));
  QCOMPARE(f.tasks.count(), 1);
  const QString save = f.folders.path("save") + "/51439.mp4";
  // Task rows are addressed from 1 with column constants, while lstTempName and lstShell index
  // from 0. Both refer to the single new task.
  QCOMPARE(f.tasks.text(1, TaskList::kFilePath), save);
  QCOMPARE(f.tasks.text(1, TaskList::kStatus), QStringLiteral("Awaiting..."));
  QCOMPARE(f.tasks.text(1, TaskList::kProgress), QStringLiteral("0%"));
  QCOMPARE(f.tasks.text(1, TaskList::kTimeUsed), QStringLiteral("00:00:00"));
  QCOMPARE(f.tasks.text(1, TaskList::kType), QStringLiteral("mp4"));
  QCOMPARE(f.tasks.text(1, TaskList::kUrl), QStringLiteral("http://site.test/watch?v=abc123"));
  QCOMPARE(f.tasks.lstTempName(0), f.folders.path("tmp") + "/3_5_14_3_9.mp4");
  // With profile index 0, the stored conversion command is just the word None.
  QCOMPARE(f.tasks.lstShell(0), QStringLiteral("None"));
  // Start also records the save folder in settings/default.ini, as one quoted line ended by CR LF.
  // Closing without Start writes no such file.
  QCOMPARE(f.folders.readFile("settings/default.ini"),
           QByteArray("\"" + (f.folders.path("save") + "/").toUtf8() + "\"\r\n"));
  // The clipboard is emptied after use, so the watcher is not handed the same address again.
  QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
  QVERIFY(f.mainWindow.isEnabled());
  QVERIFY(f.timerMsg.isActive());
  QTRY_VERIFY(!alive);
}

// Each of the three exits (Back button, close glyph and a plain close()) must undo what opening
// did. The clipboard is emptied, the main window re-enabled and the watcher timer restarted, and
// nothing is added or saved. A fresh Fixture per pass keeps the cases apart.
void AddDialogTest::backEmptiesClipboardAndGivesBackWindowAndWatcher() {
  for (const char *way : {"cmdBack", "ImgExit", "system"}) {
    Fixture f;
    QGuiApplication::clipboard()->setText("unrelated text");
    auto *dialog = new AddDialog(f.setup());
    dialog->show();
    if (QByteArray(way) == "cmdBack")
      QTest::mouseClick(dialog->cmdBack(), Qt::LeftButton);
    else if (QByteArray(way) == "ImgExit")
      QTest::mouseClick(dialog->closeGlyph(), Qt::LeftButton);
    else
      dialog->close();
    // The exit's name is attached, so a failure shows which way out broke.
    QVERIFY2(QGuiApplication::clipboard()->text().isEmpty(), way);
    QVERIFY2(f.mainWindow.isEnabled(), way);
    QVERIFY2(f.timerMsg.isActive(), way);
    QCOMPARE(f.tasks.count(), 0);
    QVERIFY(!QFile::exists(f.folders.path("settings/default.ini")));
  }
}

// Rows list profile indexes applied in sequence, then the expected state and text of each box in
// kBox order, then the save name's extension. The wmv then mov row checks that only the last
// profile decides which boxes are enabled.
void AddDialogTest::profileSelection_data() {
  QTest::addColumn<QList<int>>("profiles");
  QTest::addColumn<QList<bool>>("enabled");  // VBR, Size, FPS, AB, AR, AC
  QTest::addColumn<QStringList>("texts");
  QTest::addColumn<QString>("extension");
  QTest::newRow("mp3") << QList<int>{1} << QList<bool>{false, false, false, true, true, true}
                       << QStringList{"1500", "720x320", "29.97", "192", "48000", "Stereo"}
                       << ".mp3";
  QTest::newRow("wmv then mov") << QList<int>{2, 3}
                                << QList<bool>{false, true, false, false, false, false}
                                << QStringList{"1500", "480x480", "25.0", "80", "48000", "Stereo"}
                                << ".mov";
  QTest::newRow("3gp") << QList<int>{5} << QList<bool>{true, true, true, true, false, false}
                       << QStringList{"120", "176x144", "14.985", "4.75k", "48000", "Stereo"}
                       << ".3gp";
  QTest::newRow("avi") << QList<int>{6} << QList<bool>{false, true, true, false, false, false}
                       << QStringList{"1500", "320x240", "25.0", "256", "48000", "Stereo"}
                       << ".avi";
}

// The dialog stays hidden, so profile changes are expected to update boxes and path without
// show().
void AddDialogTest::profileSelection() {
  QFETCH(QList<int>, profiles);
  QFETCH(QList<bool>, enabled);
  QFETCH(QStringList, texts);
  QFETCH(QString, extension);
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  for (int profile : profiles) dialog->cmbConvert()->setCurrentIndex(profile);
  for (int box = 0; box < kParameterBoxCount; ++box) {
    QCOMPARE(dialog->parameterBox(box)->isEnabled(), enabled[box]);
    QCOMPARE(dialog->parameterBox(box)->currentText(), texts[box]);
  }
  // Every profile gives the default save path the same kNow-based stem with its own extension.
  QCOMPARE(dialog->txtSave()->text(), f.folders.path("save") + "/51439" + extension);
  dialog->close();
}

// A path the user typed is not kept. Picking a profile rebuilds it from the save folder and kNow.
void AddDialogTest::profileReplacesAChosenPath() {
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->txtSave()->setText("/somewhere/mine.mp4");
  dialog->cmbConvert()->setCurrentIndex(kProfileFlv);
  QCOMPARE(dialog->txtSave()->text(), f.folders.path("save") + "/51439.flv");
  dialog->close();
}

// acSelected follows the AC box's selected index: 1 for the MP3 default Stereo, and 0 after
// picking the first item. It becomes -1 once a value is typed rather than picked. The stored
// command then holds -ac 0, not the typed 2.
void AddDialogTest::typedChannelIsNoSelection() {
  Fixture f;
  auto *dialog = new AddDialog(f.setup());
  dialog->cmbConvert()->setCurrentIndex(kProfileMp3);
  QCOMPARE(dialog->parameters().acSelected, 1);
  dialog->parameterBox(kBoxAC)->setCurrentIndex(0);
  QCOMPARE(dialog->parameters().acSelected, 0);
  dialog->parameterBox(kBoxAC)->setEditText("2");
  QCOMPARE(dialog->parameters().acSelected, -1);
  dialog->show();
  dialog->txtURL()->setText("http://site.test/watch?v=x");
  dialog->start();
  QCOMPARE(f.tasks.count(), 1);
  QVERIFY2(f.tasks.lstShell(0)->contains(" -ac 0 "), qPrintable(*f.tasks.lstShell(0)));
}

QTEST_MAIN(AddDialogTest)
#include "tst_add_dialog.moc"
