/*
 * Checks the settings dialog, the drop zone it controls and the suggest dialog, mostly through a
 * MainWindow built on temporary folders. Settings live in settings/setup.ini as two CR LF-ended
 * numbers: the first is the after-download choice and the second is the drop-zone choice, each a
 * combo box index. OK writes both and applies them to the window, while Back and the close glyph
 * write nothing. The report tests fill three fields, press Send, and check the prompt, focus and
 * sent address. One of them sends a real report to a local DemoSite and reads back what arrived.
 */
#include <QComboBox>
#include <QDesktopServices>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "downloader/app/bug_report.h"
#include "downloader/app/ui/art_button.h"
#include "downloader/app/ui/main_window.h"
#include "downloader/app/ui/settings_dialog.h"
#include "downloader/app/ui/suggest_dialog.h"
#include "downloader/intake/ui/drop_zone.h"
#include "tests/support/demo_site.h"
#include "window_test_support.h"

using namespace quillon;
using quillon::testing::Folders;

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void settingsFirstUse();
  void settingsOkWritesAndApplies();
  void settingsBackLeavesEverything();
  void settingsShowTheFile_data();
  void settingsShowTheFile();
  void settingsOpenTheDropZoneForTheFirstTime();
  void reportPrompts_data();
  void reportPrompts();
  void reportIsSentOnce();
  void reportFieldsHoldTheirLimits();
};

// With no setup.ini, both boxes start on index 0. OK writes 0 and 0, and leaves folder opening on
// and the drop zone shown. runCommand with kSettingCommand opens the same dialog that openSettings
// does.
void DialogsTest::settingsFirstUse() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  window.runCommand(MainWindow::kSettingCommand);
  SettingsDialog *dialog = window.settingsDialog();
  QVERIFY(dialog);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Settings"));
  QCOMPARE(dialog->cmbTC()->currentText(), QStringLiteral("Open the folder"));
  QCOMPARE(dialog->cmbDrag()->currentText(), QStringLiteral("Auto Open the Drag Zone"));
  QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton);
  QCOMPARE(folders.readFile("settings/setup.ini"), QByteArray("0\r\n0\r\n"));
  QVERIFY(window.openFolderAfterDownload());
  QVERIFY(window.dropZone()->isVisible());
  // The window's pointer clears only after pending events run, hence QTRY_VERIFY.
  QTRY_VERIFY(!window.settingsDialog());
}

// Index 1 in each box turns its feature off: the file gets 1 and 1, folder opening stops and the
// drop zone is hidden.
void DialogsTest::settingsOkWritesAndApplies() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  QVERIFY(window.dropZone()->isVisible());
  window.openSettings();
  SettingsDialog *dialog = window.settingsDialog();
  dialog->cmbTC()->setCurrentIndex(1);
  dialog->cmbDrag()->setCurrentIndex(1);
  QTest::mouseClick(dialog->cmdOK(), Qt::LeftButton);
  QCOMPARE(folders.readFile("settings/setup.ini"), QByteArray("1\r\n1\r\n"));
  QVERIFY(!window.openFolderAfterDownload());
  QVERIFY(!window.dropZone()->isVisible());
  // Hidden, not gone: it keeps its place and face.
  QCOMPARE(window.dropZone()->face(), DropZone::Face::Idle);
}

// Both exits, the Back button and the close glyph, are tried after changing both boxes. Each must
// leave setup.ini and the applied settings as they were.
void DialogsTest::settingsBackLeavesEverything() {
  for (bool byGlyph : {false, true}) {
    Folders folders;
    folders.writeSetupIni("0\r\n0\r\n");
    MainWindow window(folders.setup());
    window.startUp({});
    window.openSettings();
    SettingsDialog *dialog = window.settingsDialog();
    dialog->cmbTC()->setCurrentIndex(1);
    dialog->cmbDrag()->setCurrentIndex(1);
    QTest::mouseClick(byGlyph ? dialog->closeGlyph() : dialog->cmdBack(), Qt::LeftButton);
    QTRY_VERIFY(!window.settingsDialog());
    QCOMPARE(folders.readFile("settings/setup.ini"), QByteArray("0\r\n0\r\n"));
    QVERIFY(window.openFolderAfterDownload());
    QVERIFY(window.dropZone()->isVisible());
  }
}

// These rows show how setup.ini is read. A missing second line reads as 1, meaning the drop zone
// is off. A first value outside the box's range gives index -1, which OK writes back as -1.
void DialogsTest::settingsShowTheFile_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<int>("afterDownload");
  QTest::addColumn<int>("dropZone");
  QTest::addColumn<QByteArray>("writtenOnOk");
  QTest::newRow("1 0") << QByteArray("1\r\n0\r\n") << 1 << 0 << QByteArray("1\r\n0\r\n");
  QTest::newRow("single line") << QByteArray("1\r\n") << 1 << 1 << QByteArray("1\r\n1\r\n");
  QTest::newRow("out of range") << QByteArray("5\r\n0\r\n") << -1 << 0 << QByteArray("-1\r\n0\r\n");
}

void DialogsTest::settingsShowTheFile() {
  QFETCH(QByteArray, content);
  QFETCH(int, afterDownload);
  QFETCH(int, dropZone);
  QFETCH(QByteArray, writtenOnOk);
  Folders folders;
  folders.writeSetupIni(content);
  // Built alone on the settings folder, without a main window. It reports OK through
  // settingsApplied.
  auto *dialog = new SettingsDialog(folders.path("settings"));
  QCOMPARE(dialog->cmbTC()->currentIndex(), afterDownload);
  QCOMPARE(dialog->cmbDrag()->currentIndex(), dropZone);
  // Starts true so that the rows with index 1 or -1 prove the signal carried false. Folder opening
  // follows only from index 0.
  bool openFolder = true;
  connect(dialog, &SettingsDialog::settingsApplied, this,
          [&](bool open, bool) { openFolder = open; });
  dialog->cmdOK()->click();
  QCOMPARE(folders.readFile("settings/setup.ini"), writtenOnOk);
  QCOMPARE(openFolder, afterDownload == 0);
}

// With the drop zone off in setup.ini, start-up creates no drop zone. Turning it on in Settings
// creates one, visible, with Face::None rather than the Idle face that the start-up zone keeps
// when hidden.
void DialogsTest::settingsOpenTheDropZoneForTheFirstTime() {
  Folders folders;
  folders.writeSetupIni("0\r\n1\r\n");
  MainWindow window(folders.setup());
  window.startUp({});
  QVERIFY(!window.dropZone());
  window.openSettings();
  window.settingsDialog()->cmbDrag()->setCurrentIndex(0);
  window.settingsDialog()->cmdOK()->click();
  QVERIFY(window.dropZone());
  QVERIFY(window.dropZone()->isVisible());
  QCOMPARE(window.dropZone()->face(), DropZone::Face::None);
}

// Fields are checked as name, e-mail, comment, and the first empty one gets its prompt and the
// focus. A field holding only a blank counts as filled.
void DialogsTest::reportPrompts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("email");
  QTest::addColumn<QString>("comment");
  QTest::addColumn<QString>("prompt");
  QTest::addColumn<QString>("focus");
  QTest::newRow("all empty") << ""
                             << ""
                             << ""
                             << "Your Name?"
                             << "txtName";
  QTest::newRow("no e-mail") << "Ann"
                             << ""
                             << "Hi"
                             << "Your Email?"
                             << "txtEMail";
  QTest::newRow("no comment") << "Ann"
                              << "mail"
                              << ""
                              << "Comment?"
                              << "txtComment";
  QTest::newRow("a blank is content") << " "
                                      << "mail"
                                      << ""
                                      << "Comment?"
                                      << "txtComment";
}

// The dialog opens from the window's link and must be active before typing. A refused send keeps
// Send enabled and records no address. Focus is identified by object name, so those names are part
// of what is pinned.
void DialogsTest::reportPrompts() {
  QFETCH(QString, name);
  QFETCH(QString, email);
  QFETCH(QString, comment);
  QFETCH(QString, prompt);
  QFETCH(QString, focus);
  Folders folders;
  MainWindow window(folders.setup());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QTest::mouseClick(window.suggestLink(), Qt::LeftButton);
  SuggestDialog *dialog = window.suggestDialog();
  QVERIFY(dialog);
  QVERIFY(QTest::qWaitForWindowActive(dialog));
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Suggest Us"));
  QVERIFY(!dialog->lblSending()->isVisible());
  dialog->txtName()->setText(name);
  dialog->txtEMail()->setText(email);
  dialog->txtComment()->setText(comment);
  dialog->sendButton()->click();
  QCOMPARE(dialog->lblSending()->text(), prompt);
  QVERIFY(dialog->lblSending()->isVisible());
  QVERIFY(dialog->focusWidget());
  QCOMPARE(dialog->focusWidget()->objectName(), focus);
  QVERIFY(dialog->sendButton()->isEnabled());
  QVERIFY(dialog->sentAddress().isEmpty());
}

// Sends to a local DemoSite. Send shows Sending..., disables itself, and produces the same address
// that BugReportAddress builds from the host, the three fields and the version {2, 4, 1}. The
// server's record has the e-mail text under age and the comment prefixed with (2.4.1).
void DialogsTest::reportIsSentOnce() {
  quillon::test::DemoSite site;
  QVERIFY2(site.start(), qPrintable(site.errorString()));
  Folders folders;
  MainWindowSetup setup = folders.setup();
  setup.bugReportHost = site.host();
  MainWindow window(setup);
  window.openSuggest();
  SuggestDialog *dialog = window.suggestDialog();
  dialog->txtName()->setText("Ann & Bob");
  dialog->txtEMail()->setText("mail");
  dialog->txtComment()->setText("Hi #1?");
  dialog->sendButton()->click();
  QCOMPARE(dialog->lblSending()->text(), QStringLiteral("Sending..."));
  QVERIFY(!dialog->sendButton()->isEnabled());
  QCOMPARE(dialog->sentAddress(),
           BugReportAddress(site.host(), "Ann & Bob", "mail", "Hi #1?", {2, 4, 1}));
  // Up to 20 s is allowed for the round trip to the local site.
  QTRY_COMPARE_WITH_TIMEOUT(dialog->lblSending()->text(), QStringLiteral("Finished."), 20000);
  const QJsonArray reports = site.reports();
  // Exactly one report arrives, so one click sends once, and Send stays disabled after Finished.
  QCOMPARE(reports.size(), 1);
  const QJsonObject fields = reports[0].toObject()["fields"].toObject();
  QCOMPARE(fields["name"].toString(), QStringLiteral("Ann & Bob"));
  QCOMPARE(fields["age"].toString(), QStringLiteral("mail"));
  QCOMPARE(fields["comment"].toString(), QStringLiteral("(2.4.1)Hi #1?"));
  QVERIFY(!dialog->sendButton()->isEnabled());
  // Back discards the dialog; the next opening starts afresh.
  dialog->backButton()->click();
  QTRY_VERIFY(!window.suggestDialog());
  window.openSuggest();
  QVERIFY(window.suggestDialog()->txtName()->text().isEmpty());
  QVERIFY(window.suggestDialog()->sendButton()->isEnabled());
}

// The name limit is shown by typing 60 characters and keeping 50; the e-mail and comment limits
// are read from maxLength. Nothing is sent, so the given host is never contacted.
void DialogsTest::reportFieldsHoldTheirLimits() {
  SuggestDialog dialog(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("2.4.1"));
  dialog.show();
  QTest::keyClicks(dialog.txtName(), QString(60, QLatin1Char('n')));
  QCOMPARE(dialog.txtName()->text().size(), 50);
  QCOMPARE(dialog.txtEMail()->maxLength(), 100);
  QCOMPARE(dialog.txtComment()->maxLength(), 256);
}

QTEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
