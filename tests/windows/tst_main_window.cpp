/*
 * Checks the main window's commands, startup and displays. Each test builds a MainWindow on
 * throwaway folders, fills its TaskList with queued tasks or runs startUp, and reaches the
 * commands through toolbar buttons, menu actions or runCommand. Message boxes are answered by a
 * MessageBoxAnswerer, which records the text, title, icon and enabled state of each one, and
 * setEndProgram swaps the real exit for a counter. The helpers read the task list in two ways:
 * visible text by 1-based row, and the hidden lists of temporary names and shells by 0-based
 * entry.
 */
#include <QAction>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include "common/chrome/menu_msg.h"
#include "common/chrome/picture_button.h"
#include "common/chrome/window_chrome.h"
#include "downloader/app/download_pipeline.h"
#include "downloader/app/task_list.h"
#include "downloader/app/ui/main_window.h"
#include "downloader/app/ui/settings_dialog.h"
#include "downloader/app/ui/tray_icon.h"
#include "downloader/intake/ui/add_dialog.h"
#include "downloader/intake/ui/drop_zone.h"
#include "window_test_support.h"

using namespace quillon;
using quillon::testing::Folders;
using quillon::testing::MessageBoxAnswerer;
using quillon::testing::QueuedTask;
using Look = chrome::PictureButton::Look;

namespace {

// Returns the first action whose text matches exactly, mnemonic ampersand included, or nullptr
// when none does, so a changed caption shows up as a null action.
QAction *MenuItem(QMenu *menu, const QString &caption) {
  for (QAction *action : menu->actions())
    if (action->text() == caption) return action;
  return nullptr;
}

// Rows of the task list's text run from 1 to count. A cell with no text reads as "?", so a gap
// still shows up in the compared list.
QStringList Column(const TaskList *tasks, int column) {
  QStringList texts;
  for (int row = 1; row <= tasks->count(); ++row) texts << tasks->text(row, column).value_or("?");
  return texts;
}

// The hidden lists are indexed from 0, one below the row numbers used by text and status.
QStringList TempNames(const TaskList *tasks) {
  QStringList names;
  for (int entry = 0; entry < tasks->count(); ++entry) names << *tasks->lstTempName(entry);
  return names;
}

QStringList Shells(const TaskList *tasks) {
  QStringList shells;
  for (int entry = 0; entry < tasks->count(); ++entry) shells << *tasks->lstShell(entry);
  return shells;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void sameMenuCommandTwiceChangesTheTextBothTimes();
  void toolbarReleaseLeavesHoverLookMenuCommandLeavesNone();
  void releaseOffTheButtonOrWithTheRightButtonStillRuns();
  void removeWithEmptyListAsksNothing();
  void removeOfRow2KeepsHiddenListsInStep();
  void removeOfRow1LeavesTheRowAndHandsItOn();
  void removeAnsweredCancelChangesNothing();
  void exitWithEmptyListEndsAtOnce();
  void exitWithTasksAsksFirst_data();
  void exitWithTasksAsksFirst();
  void questionsCanBeAnsweredWhileTheAddDialogIsOpen();
  void setupIniAtStart_data();
  void setupIniAtStart();
  void browserArgument_data();
  void browserArgument();
  void browserStartHidesTheWindowKeepsTheTray();
  void closeOnlyHides();
  void openHideTogglesTwice();
  void listViewHiddenUntilFirstTask();
  void settingButtonAndStripDisplays();
};

// With Cancel as the answer, each Remove asks once and keeps both tasks. The chrome's message text
// still changes on each trigger, to a different value the second time, and the exact values below
// pin this down.
void MainWindowTest::sameMenuCommandTwiceChangesTheTextBothTimes() {
  Folders folders;
  MainWindow window(folders.setup());
  window.tasks()->append(QueuedTask(1));
  window.tasks()->append(QueuedTask(2));
  MessageBoxAnswerer answerer(QMessageBox::Cancel);
  chrome::MenuMsg *menuMsg = window.windowChrome()->menuMsg();
  QCOMPARE(menuMsg->text(), QStringLiteral("b0"));
  QAction *remove = MenuItem(window.menu(0), QStringLiteral("Remove(&R)"));
  QVERIFY(remove);
  remove->trigger();
  QCOMPARE(menuMsg->text(), QStringLiteral("a1"));
  remove->trigger();
  QCOMPARE(menuMsg->text(), QStringLiteral("b1"));
  QCOMPARE(answerer.count(), 2);
  QCOMPARE(answerer.seen()[0].text, QStringLiteral("Are you sure to remove this video?"));
  QCOMPARE(answerer.seen()[0].title, QStringLiteral("Warning"));
  QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
  QCOMPARE(window.tasks()->count(), 2);
}

void MainWindowTest::toolbarReleaseLeavesHoverLookMenuCommandLeavesNone() {
  Folders folders;
  MainWindow window(folders.setup());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  chrome::WindowChrome *chrome = window.windowChrome();
  // Remove with an empty list does nothing, so the looks are all that changes.
  chrome::PictureButton *remove = chrome->toolbarButton(MainWindow::kRemoveCommand);
  // With the pointer still over the button, a press shows the Pressed look and the release goes
  // back to Hover, and the release also clears buttonHeld.
  QTest::mousePress(remove, Qt::LeftButton);
  QCOMPARE(remove->look(), Look::Pressed);
  QTest::mouseRelease(remove, Qt::LeftButton);
  QCOMPARE(remove->look(), Look::Hover);
  QVERIFY(!chrome->buttonHeld());

  // Running the same command from the menu leaves every toolbar button Plain and clears the
  // fromMenu flag afterwards.
  MenuItem(window.menu(0), QStringLiteral("Remove(&R)"))->trigger();
  for (int i = 0; i < chrome->toolbarButtonCount(); ++i)
    QCOMPARE(chrome->toolbarButton(i)->look(), Look::Plain);
  QVERIFY(!chrome->fromMenu());
}

void MainWindowTest::releaseOffTheButtonOrWithTheRightButtonStillRuns() {
  Folders folders;
  MainWindow window(folders.setup());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  chrome::PictureButton *setting =
      window.windowChrome()->toolbarButton(MainWindow::kSettingCommand);
  QTest::mousePress(setting, Qt::LeftButton);
  // The release lands 40 pixels above and to the left of the button, outside it, yet the command
  // still runs. QTRY waits because the dialog may appear a little later, and the wait after
  // closing lets the next check see a fresh dialog.
  QTest::mouseRelease(setting, Qt::LeftButton, {}, QPoint(-40, -40));
  QTRY_VERIFY(window.settingsDialog());
  window.settingsDialog()->close();
  QTRY_VERIFY(!window.settingsDialog());
  QTest::mousePress(setting, Qt::RightButton);
  QTest::mouseRelease(setting, Qt::RightButton);
  QTRY_VERIFY(window.settingsDialog());
  window.settingsDialog()->close();
}

void MainWindowTest::removeWithEmptyListAsksNothing() {
  Folders folders;
  MainWindow window(folders.setup());
  MessageBoxAnswerer answerer;
  window.runCommand(MainWindow::kRemoveCommand);
  // The short wait gives any deferred question time to appear before the count is checked.
  QTest::qWait(100);
  QCOMPARE(answerer.count(), 0);
  QCOMPARE(window.tasks()->count(), 0);
}

void MainWindowTest::removeOfRow2KeepsHiddenListsInStep() {
  Folders folders;
  MainWindow window(folders.setup());
  for (int n = 1; n <= 3; ++n) window.tasks()->append(QueuedTask(n));
  window.tasks()->setStatus(1, QStringLiteral("Downloading..."));
  window.lv()->show();
  // Model indexes count from 0, so index(1, 0) selects the second task, which is the row 2 that
  // the command removes.
  window.lv()->setCurrentIndex(window.tasks()->index(1, 0));
  // Timer1 must be on before the removal for the final check to show a change.
  QVERIFY(window.pipeline()->Timer1Enabled());
  MessageBoxAnswerer answerer(QMessageBox::Ok);
  window.runCommand(MainWindow::kRemoveCommand);
  QCOMPARE(answerer.count(), 1);
  // The visible paths, the temporary names and the shells all lose the second entry together, and
  // row 1 keeps its status.
  QCOMPARE(Column(window.tasks(), TaskList::kFilePath),
           QStringList({"/save/clip1.mp4", "/save/clip3.mp4"}));
  QCOMPARE(TempNames(window.tasks()), QStringList({"/tmp/t1.mp4", "/tmp/t3.mp4"}));
  QCOMPARE(Shells(window.tasks()), QStringList({"shell 1", "shell 3"}));
  QCOMPARE(window.tasks()->status(1), QStringLiteral("Downloading..."));
  // The scheduling pass ran: it found row 1 busy and turned Timer1 off.
  QVERIFY(!window.pipeline()->Timer1Enabled());
}

void MainWindowTest::removeOfRow1LeavesTheRowAndHandsItOn() {
  Folders folders;
  MainWindow window(folders.setup());
  window.tasks()->append(QueuedTask(1));
  window.tasks()->append(QueuedTask(2));
  window.tasks()->setStatus(1, QStringLiteral("Analysing HD Video URL 40%"));
  // No row selected: the command works on row 1, which is handed on at once
  // and leaves the list; the next task starts.
  MessageBoxAnswerer answerer(QMessageBox::Ok);
  window.runCommand(MainWindow::kRemoveCommand);
  QCOMPARE(answerer.count(), 1);
  QCOMPARE(window.tasks()->count(), 1);
  QCOMPARE(window.tasks()->text(1, TaskList::kFilePath), QStringLiteral("/save/clip2.mp4"));
  // The former second task is now row 1 and shows the first analysing status, without the
  // percentage the removed task had.
  QCOMPARE(window.tasks()->status(1), QStringLiteral("Analysing HD Video URL"));
}

void MainWindowTest::removeAnsweredCancelChangesNothing() {
  Folders folders;
  MainWindow window(folders.setup());
  for (int n = 1; n <= 2; ++n) window.tasks()->append(QueuedTask(n));
  window.lv()->setCurrentIndex(window.tasks()->index(1, 0));
  window.tasks()->setStatus(1, QStringLiteral("Downloading..."));
  MessageBoxAnswerer answerer(QMessageBox::Cancel);
  window.runCommand(MainWindow::kRemoveCommand);
  QCOMPARE(answerer.count(), 1);
  // Cancel leaves both rows and their statuses untouched.
  QCOMPARE(Column(window.tasks(), TaskList::kStatus),
           QStringList({"Downloading...", "Awaiting..."}));
}

void MainWindowTest::exitWithEmptyListEndsAtOnce() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  QVERIFY(window.trayIcon()->isShown());
  int ended = 0;
  // setEndProgram replaces the real ending with a counter, so the test can see it ran exactly once
  // without the process quitting. With an empty list, no question is asked and the tray icon is
  // hidden.
  window.setEndProgram([&] { ++ended; });
  MessageBoxAnswerer answerer;
  MenuItem(window.menuMain(), QStringLiteral("Exit(&E)"))->trigger();
  QCOMPARE(ended, 1);
  QCOMPARE(answerer.count(), 0);
  QVERIFY(!window.trayIcon()->isShown());
}

void MainWindowTest::exitWithTasksAsksFirst_data() {
  // The answer is stored in an int column and cast back to a StandardButton when the answerer is
  // built.
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("ends");
  QTest::newRow("Cancel changes nothing") << int(QMessageBox::Cancel) << false;
  QTest::newRow("OK ends") << int(QMessageBox::Ok) << true;
}

void MainWindowTest::exitWithTasksAsksFirst() {
  QFETCH(int, answer);
  QFETCH(bool, ends);
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  window.tasks()->append(QueuedTask(1));
  int ended = 0;
  window.setEndProgram([&] { ++ended; });
  MessageBoxAnswerer answerer{QMessageBox::StandardButton(answer)};
  window.runCommand(MainWindow::kExitCommand);
  QCOMPARE(answerer.count(), 1);
  QCOMPARE(answerer.lastText(), QStringLiteral("The program is downloading videos, Exit now?"));
  QCOMPARE(answerer.seen()[0].title, QStringLiteral("Warning"));
  QCOMPARE(answerer.seen()[0].icon, QMessageBox::Warning);
  QCOMPARE(ended, ends ? 1 : 0);
  // The tray icon is hidden only when the program ends, and the task stays in the list in both
  // cases.
  QCOMPARE(window.trayIcon()->isShown(), !ends);
  QCOMPARE(window.tasks()->count(), 1);
}

void MainWindowTest::questionsCanBeAnsweredWhileTheAddDialogIsOpen() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  window.tasks()->append(QueuedTask(1));
  window.openAddDialog();
  // The open Add dialog disables the main window, while the tray menu and direct calls still reach
  // Exit, Remove and About.
  QVERIFY(!window.isEnabled());
  // The tray menu still reaches the commands; their questions must answer.
  MessageBoxAnswerer answerer(QMessageBox::Cancel);
  MenuItem(window.menuMain(), QStringLiteral("Exit(&E)"))->trigger();
  window.runCommand(MainWindow::kRemoveCommand);
  window.showAbout();
  QCOMPARE(answerer.count(), 3);
  // Each of the three boxes must be enabled even though the main window is disabled, or it could
  // not be answered.
  for (const auto &seen : answerer.seen()) QVERIFY2(seen.enabled, qPrintable(seen.text));
  window.addDialog()->close();
}

void MainWindowTest::setupIniAtStart_data() {
  // Each row gives whether a setup file exists, its bytes, and the expected open-folder and
  // drop-zone settings after startUp. Traced: a first line of exactly "1" turns open-folder off,
  // and a second line of "1" removes the zone. Letters, an empty file or no file leave both on,
  // while a lone "1" line turns both off.
  QTest::addColumn<bool>("exists");
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<bool>("openFolder");
  QTest::addColumn<bool>("dropZone");
  QTest::newRow("no file") << false << QByteArray() << true << true;
  QTest::newRow("1 1") << true << QByteArray("1\r\n1\r\n") << false << false;
  QTest::newRow("0 1") << true << QByteArray("0\r\n1\r\n") << true << false;
  QTest::newRow("1 0") << true << QByteArray("1\r\n0\r\n") << false << true;
  QTest::newRow("single line 1") << true << QByteArray("1\r\n") << false << false;
  QTest::newRow("letters") << true << QByteArray("abc\r\ndef\r\n") << true << true;
  QTest::newRow("empty file") << true << QByteArray() << true << true;
}

void MainWindowTest::setupIniAtStart() {
  QFETCH(bool, exists);
  QFETCH(QByteArray, content);
  QFETCH(bool, openFolder);
  QFETCH(bool, dropZone);
  Folders folders;
  if (exists) folders.writeSetupIni(content);
  MainWindow window(folders.setup());
  // The flag is first set to the opposite of the expected value, so the check proves that startUp
  // set it rather than left it.
  window.setOpenFolderAfterDownload(!openFolder);
  window.startUp({});
  QCOMPARE(window.openFolderAfterDownload(), openFolder);
  QCOMPARE(window.dropZone() != nullptr, dropZone);
  // Without a zone, the placement and look checks below do not apply.
  if (!dropZone) return;
  DropZone *zone = window.dropZone();
  QVERIFY(zone->isVisible());
  QCOMPARE(zone->size(), QSize(34, 34));
  QCOMPARE(zone->face(), DropZone::Face::Idle);
  QVERIFY(!zone->progressShown());
  QVERIFY(zone->windowFlags() & Qt::WindowStaysOnTopHint);
  // Opacity is a fraction, and scaling by 255 then rounding compares it to 210 without
  // floating-point error.
  QCOMPARE(qRound(zone->windowOpacity() * 255), 210);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The zone sits 80 pixels in from the right edge of the primary screen and 33 below its top.
  QCOMPARE(zone->pos(), QPoint(screen.x() + screen.width() - 80, screen.y() + 33));
}

void MainWindowTest::browserArgument_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("hidden");
  // Only a single argument equal to "browser" exactly, in lower case and without blanks, counts as
  // a browser start. Other case, an extra word, a trailing blank or an empty argument do not.
  QTest::newRow("browser") << QStringList{"browser"} << true;
  QTest::newRow("none") << QStringList{} << false;
  QTest::newRow("Browser") << QStringList{"Browser"} << false;
  QTest::newRow("BROWSER") << QStringList{"BROWSER"} << false;
  QTest::newRow("browser and a word") << QStringList{"browser", "now"} << false;
  QTest::newRow("browser with a blank") << QStringList{"browser "} << false;
  QTest::newRow("empty argument") << QStringList{""} << false;
}

void MainWindowTest::browserArgument() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, hidden);
  QCOMPARE(MainWindow::IsBrowserStart(arguments), hidden);
  Folders folders;
  // This setup file turns the drop zone off, so only the window and the tray are left to check.
  folders.writeSetupIni("0\r\n1\r\n");
  MainWindow window(folders.setup());
  window.startUp(arguments);
  QCOMPARE(window.isVisible(), !hidden);
  QVERIFY(window.trayIcon()->isShown());
}

void MainWindowTest::browserStartHidesTheWindowKeepsTheTray() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({QStringLiteral("browser")});
  QVERIFY(!window.isVisible());
  QVERIFY(window.trayIcon()->isShown());
  QVERIFY(window.dropZone() && window.dropZone()->isVisible());
  // The tray's double-click brings it back, in its normal state.
  emit window.trayIcon()->icon()->activated(QSystemTrayIcon::Trigger);
  QVERIFY(!window.isVisible());
  emit window.trayIcon()->icon()->activated(QSystemTrayIcon::DoubleClick);
  QVERIFY(window.isVisible());
  QVERIFY(!window.isMinimized());
  QCOMPARE(window.trayIcon()->icon()->toolTip(), QStringLiteral(" Click Right Mouse Button "));
}

void MainWindowTest::closeOnlyHides() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  window.tasks()->append(QueuedTask(1));
  QVERIFY(window.isVisible());
  // close returns false because the close is refused: the window only hides, and its tasks and
  // tray icon stay.
  QVERIFY(!window.close());
  QVERIFY(!window.isVisible());
  QCOMPARE(window.tasks()->count(), 1);
  QVERIFY(window.trayIcon()->isShown());
  // The close glyph does the same; the minimise glyph minimises.
  window.restore();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto *imgExit = window.findChild<chrome::PictureButton *>("imgExit");
  QCOMPARE(imgExit->toolTip(), QStringLiteral("Exit"));
  QTest::mouseClick(imgExit, Qt::LeftButton);
  QVERIFY(!window.isVisible());
  window.restore();
  auto *imgMin = window.findChild<chrome::PictureButton *>("imgMin");
  QCOMPARE(imgMin->toolTip(), QStringLiteral("Minimize"));
  QTest::mouseClick(imgMin, Qt::LeftButton);
  QVERIFY(window.isMinimized());
  // A right click on the tray icon opens the main menu.
  bool menuShown = false;
  // As with the drop zone, the menu is checked and closed from a timer, since the Context
  // activation does not return while the menu is open.
  QTimer::singleShot(100, this, [&] {
    menuShown = window.menuMain()->isVisible();
    window.menuMain()->close();
  });
  emit window.trayIcon()->icon()->activated(QSystemTrayIcon::Context);
  QVERIFY(menuShown);
}

void MainWindowTest::openHideTogglesTwice() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  QAction *toggle = MenuItem(window.menuMain(), QStringLiteral("Open/Hide Main Window(&M)"));
  QVERIFY(toggle);
  // Each trigger flips visibility: the first hides the shown window, and the second shows it
  // again.
  toggle->trigger();
  QVERIFY(!window.isVisible());
  toggle->trigger();
  QVERIFY(window.isVisible());
}

void MainWindowTest::listViewHiddenUntilFirstTask() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  QVERIFY(!window.lv()->isVisible());
  QVERIFY(window.urlHelpArea()->isVisible());
  window.openAddDialogWith(QStringLiteral("http://example.test/watch?v=abc&feature=x"));
  QVERIFY(window.addDialog());
  // The dialog keeps the window disabled until start, after which it is enabled again.
  QVERIFY(!window.isEnabled());
  window.addDialog()->start();
  // The new task woke the scheduler at once through `txtURL`.
  QCOMPARE(window.pipeline()->txtURL(), QStringLiteral("http://127.0.0.1:9/watch?v=abc"));
  QCOMPARE(window.tasks()->status(1), QStringLiteral("Analysing HD Video URL"));
  // A running task switches the zone to the Busy face and hides the Setting button.
  QCOMPARE(window.dropZone()->face(), DropZone::Face::Busy);
  QVERIFY(!window.windowChrome()->toolbarButton(MainWindow::kSettingCommand)->isVisible());
  QVERIFY(window.lv()->isVisible());
  QVERIFY(window.isEnabled());
  QCOMPARE(window.tasks()->count(), 1);
  QCOMPARE(window.lv()->model()->rowCount(), 1);
  window.tasks()->remove(1);
  // Once shown, the list view stays visible after the last task is removed.
  QVERIFY(window.lv()->isVisible());
}

void MainWindowTest::settingButtonAndStripDisplays() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  QVERIFY(!window.progressPanel()->isVisible());
  window.setSettingButtonVisible(false);
  QVERIFY(!window.windowChrome()->toolbarButton(MainWindow::kSettingCommand)->isVisible());
  // The background's drawing of the button is covered meanwhile.
  QVERIFY(window.findChild<QWidget *>("settingGap")->isVisible());
  window.setProgressPanelVisible(true);
  // Expected widths: 2100 gives 140 pixels, 4215 fills exactly the panel's width, and 1 stays 1
  // pixel wide instead of shrinking to nothing.
  window.setProgressStripWidth(2100);
  QCOMPARE(window.progressStrip()->width(), 140);
  window.setProgressStripWidth(4215);
  QCOMPARE(window.progressStrip()->width(), window.progressPanel()->width());
  window.setProgressStripWidth(1);
  QCOMPARE(window.progressStrip()->width(), 1);
  // The label text and its visibility are set separately, and both reach the drop zone.
  window.setDropZoneLabel(QStringLiteral("40.9%"));
  window.setDropZoneLabelVisible(true);
  QVERIFY(window.dropZone()->progressShown());
  QCOMPARE(window.dropZone()->progressText(), QStringLiteral("40.9%"));
  window.setSettingButtonVisible(true);
  QVERIFY(window.windowChrome()->toolbarButton(MainWindow::kSettingCommand)->isVisible());
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
