#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "downloader/intake/ui/add_dialog.h"
#include "downloader/intake/ui/clipboard_watcher.h"
#include "program_driver.h"
#include "window_test_support.h"

using namespace quillon;
using quillon::testing::Folders;

namespace {

const QString kDomain = QStringLiteral("example.test");

// A text of exactly `length` characters holding the domain with a path after it.
QString AddressOfLength(int length) {
  QString text = QStringLiteral("http://www.example.test/watch?v=");
  while (text.size() < length) text += QLatin1Char('x');
  return text.left(length);
}

// Puts text onto the X clipboard from another process (xclip keeps it until
// someone else takes the clipboard).
QProcess *CopyFromAnotherProgram(const QString &text) {
  auto *xclip = new QProcess;
  xclip->start(QStringLiteral("xclip"),
               {QStringLiteral("-selection"), QStringLiteral("clipboard")});
  xclip->waitForStarted(10000);
  xclip->write(text.toUtf8());
  xclip->closeWriteChannel();
  return xclip;
}

}  // namespace

class ClipboardWatcherTest : public QObject {
  Q_OBJECT

 private slots:
  void check_data();
  void check();
  void copiedInAnotherProgramOpensTheDialogOnce();
};

void ClipboardWatcherTest::check_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("opens");
  QTest::newRow("7 characters") << QStringLiteral("example.test/").left(7) << false;
  QTest::newRow("8 characters") << QStringLiteral("example.test/x").right(8) << false;
  QTest::newRow("8 with the domain") << QStringLiteral("e.test/x") << false;
  QTest::newRow("300 characters") << AddressOfLength(300) << true;
  QTest::newRow("301 characters") << AddressOfLength(301) << false;
  QTest::newRow("domain at the end") << QStringLiteral("http://www.example.test") << false;
  QTest::newRow("domain in capitals")
      << QStringLiteral("http://www.EXAMPLE.TEST/watch?v=a") << false;
  QTest::newRow("no scheme") << QStringLiteral("example.test/watch?v=abc") << true;
  QTest::newRow("domain and one more") << QStringLiteral("aexample.test/") << true;
}

void ClipboardWatcherTest::check() {
  QFETCH(QString, text);
  QFETCH(bool, opens);
  ClipboardWatcher watcher(kDomain);
  QStringList found;
  connect(&watcher, &ClipboardWatcher::addressFound, this,
          [&](const QString &address) { found << address; });
  QVERIFY(watcher.timerMsg()->isActive());
  QCOMPARE(watcher.timerMsg()->interval(), 500);
  QGuiApplication::clipboard()->setText(text);
  watcher.poll();
  QCOMPARE(found, opens ? QStringList{text} : QStringList{});
  // `txtMessage` is emptied after a match, so that a later copy of the same
  // address is noticed again; otherwise it keeps the text.
  QCOMPARE(watcher.txtMessage(), opens ? QString() : text);
}

void ClipboardWatcherTest::copiedInAnotherProgramOpensTheDialogOnce() {
  Folders folders;
  TaskList tasks;
  QWidget mainWindow;
  ClipboardWatcher watcher(kDomain);
  QPointer<AddDialog> dialog;
  int openings = 0;
  connect(&watcher, &ClipboardWatcher::addressFound, this, [&](const QString &text) {
    ++openings;
    if (!dialog) {
      AddDialogSetup setup;
      setup.tasks = &tasks;
      setup.mainWindow = &mainWindow;
      setup.timerMsg = watcher.timerMsg();
      setup.saveDir = folders.path("save") + '/';
      dialog = new AddDialog(setup);
    }
    dialog->takeAddress(text);
  });

  const QString address = QStringLiteral("http://www.example.test/watch?v=abc123");
  std::unique_ptr<QProcess> xclip(CopyFromAnotherProgram(address));
  QTRY_VERIFY_WITH_TIMEOUT(dialog, 10000);
  QCOMPARE(dialog->txtURL()->text(), address);
  QVERIFY(!watcher.timerMsg()->isActive());

  // Closed without Start: the clipboard is emptied and the same address does
  // not bring the dialog back.
  dialog->close();
  QTRY_VERIFY(!dialog);
  QVERIFY(watcher.timerMsg()->isActive());
  QVERIFY(quillon::testing::Run("xclip", {"-selection", "clipboard", "-o"}).isEmpty());
  QTest::qWait(1500);
  QCOMPARE(openings, 1);

  // A new copy of the same address is noticed again.
  xclip.reset(CopyFromAnotherProgram(address));
  QTRY_VERIFY_WITH_TIMEOUT(dialog, 10000);
  QCOMPARE(openings, 2);
  dialog->close();
}

QTEST_MAIN(ClipboardWatcherTest)
#include "tst_clipboard_watcher.moc"
