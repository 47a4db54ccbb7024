/*
 * Runs the downloader as a separate process through the driver and checks its top-level windows by
 * title. Each test makes its own Downloader and writes its settings file before the start. It then
 * waits for a titled window, counts the visible windows and checks that the main process is still
 * running.
 */
#include <QTest>

#include "program_driver.h"

using namespace quillon::testing;

// The downloader as a program: its window on the X server, a second start and
// the "browser" start argument.
class ProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void startShowsTheMainWindow();
  void secondStartEndsSilently();
  void browserArgument_data();
  void browserArgument();
};

void ProgramTest::startShowsTheMainWindow() {
  Downloader downloader;
  downloader.writeSetupIni("0\r\n0\r\n");
  QVERIFY(downloader.startAndWaitFor("Quillon"));
  // The wait for "Quillon" is already over, so this waits up to 10 s for exactly one drop zone
  // window.
  QVERIFY(WaitFor([] { return VisibleWindows("Quillon Drop Zone").size() == 1; }, 10000));
  QCOMPARE(downloader.main()->state(), QProcess::Running);
}

void ProgramTest::secondStartEndsSilently() {
  Downloader downloader;
  downloader.writeSetupIni("0\r\n1\r\n");
  QVERIFY(downloader.startAndWaitFor("Quillon"));
  // This starts a second process of the same program alongside the first one, which is still
  // running.
  QProcess *second = downloader.start();
  // The second process must end by itself within 30 s, normally and with code 0, leaving only the
  // first one's window.
  QVERIFY(second->waitForFinished(30000));
  QCOMPARE(second->exitStatus(), QProcess::NormalExit);
  QCOMPARE(second->exitCode(), 0);
  QCOMPARE(VisibleWindows("Quillon").size(), 1);
  QCOMPARE(downloader.main()->state(), QProcess::Running);
}

void ProgramTest::browserArgument_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("windowShown");
  QTest::newRow("browser") << QStringList{"browser"} << false;
  // Only the exact lowercase "browser", given as the sole argument, hides the main window; other
  // case or an extra argument shows it.
  QTest::newRow("Browser") << QStringList{"Browser"} << true;
  QTest::newRow("browser and a word") << QStringList{"browser", "x"} << true;
}

void ProgramTest::browserArgument() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, windowShown);
  Downloader downloader;
  downloader.writeSetupIni("0\r\n0\r\n");
  // The drop zone shows that the program is up either way.
  QVERIFY(downloader.startAndWaitFor("Quillon Drop Zone", arguments));
  // This gives a main window that is about to show half a second to appear, so a window shown late
  // is not counted as 0.
  QTest::qWait(500);
  QCOMPARE(VisibleWindows("Quillon").size(), windowShown ? 1 : 0);
  QCOMPARE(downloader.main()->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(ProgramTest)
#include "tst_program.moc"
