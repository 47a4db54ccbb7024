/*
 * Tests DOSOutputs, which runs a command line as a child process and reports its output through
 * receiveOutputs, commandOver and failureMessage, and also tests clsWaitableTimer::Wait. Most
 * cases run the process_child helper at kChild in a chosen mode. They compare either the text
 * ExecuteCommand returns or the ordered events that RunRecord collects. Other cases check the
 * failure messages for lines that cannot start or cannot get a pipe, that no descriptor leaks
 * across runs, and that no word reaches a shell. They also check that events keep running while
 * the child is silent and that a handler may delete the runner.
 */
#include <fcntl.h>
#include <sys/resource.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "downloader/process/dos_outputs.h"
#include "downloader/process/waitable_timer.h"

using quillon::clsWaitableTimer;
using quillon::DOSOutputs;

namespace {

const QString kChild = QStringLiteral(PROCESS_CHILD_PATH);

// Everything one run raised, in order: "piece:<text>", "over", "failure:<text>".
class RunRecord : public QObject {
 public:
  explicit RunRecord(DOSOutputs &runner) {
    // Each piece is kept twice: tagged in events, so its order against "over" and failures can be
    // compared, and bare in pieces, so the text can be joined back.
    connect(&runner, &DOSOutputs::receiveOutputs, this, [this](const QString &piece) {
      events << "piece:" + piece;
      pieces << piece;
    });
    connect(&runner, &DOSOutputs::commandOver, this, [this] { events << "over"; });
    connect(&runner, &DOSOutputs::failureMessage, this,
            [this](const QString &text) { events << "failure:" + text; });
  }
  QStringList events;
  QStringList pieces;
};

// Counts the entries of /proc/self/fd; tests only compare two such counts, so whatever the listing
// itself holds open cancels out.
int OpenDescriptors() {
  return QDir("/proc/self/fd")
      .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)
      .size();
}

// The lowest descriptor number not in use.
int LowestFreeDescriptor() {
  // fcntl with F_GETFD fails on a number that is not open, so the first failure is the lowest free
  // descriptor.
  int fd = 0;
  while (fcntl(fd, F_GETFD) != -1) ++fd;
  return fd;
}

QByteArray BurstBytes(int count) {
  QByteArray bytes(count, '\0');
  // Same formula as the child's burst mode: byte i is (i*7+1)%256, e.g. i=0 gives 1, i=1 gives 8,
  // i=37 gives 260%256=4.
  for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 7 + 1) % 256);
  return bytes;
}

}  // namespace

class TestDOSOutputs : public QObject {
  Q_OBJECT

 private slots:
  void emptyLineIsRefused() {
    DOSOutputs runner;
    RunRecord record(runner);
    // With no command line set yet, an empty argument gives an empty result and a single failure
    // event.
    QCOMPARE(runner.ExecuteCommand(QString()), QString());
    QCOMPARE(record.events, QStringList{"failure:Command Line empty"});
  }

  void programThatCannotStartRaisesNothing_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("missing file") << "/nonexistent-folder/coder -i a.mp4 b.mp3";
    QTest::newRow("not in PATH") << "quillon-no-such-program-here -y";
    QTest::newRow("a folder") << "/tmp -y";
    QTest::newRow("not executable") << QString(QUILLON_SOURCE_ROOT) + "/CMakeLists.txt -y";
    QTest::newRow("only blanks") << "   ";
  }
  void programThatCannotStartRaisesNothing() {
    QFETCH(QString, line);
    DOSOutputs runner;
    RunRecord record(runner);
    QCOMPARE(runner.ExecuteCommand(line), QString());
    // Each unstartable line gives exactly this one failure, with no piece and no "over", and
    // leaves the exit status unset.
    QCOMPARE(record.events, QStringList{"failure:File or command not found"});
    QCOMPARE(runner.exitStatus(), std::nullopt);
  }

  void pipeFailureIsSaidWithTheErrorNumber() {
    DOSOutputs runner;
    RunRecord record(runner);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // No descriptor left for the pipe.
    rlimit none = saved;
    // The limit becomes the lowest free number, so every lower number is in use and the runner's
    // first new descriptor exceeds the limit, failing with EMFILE.
    none.rlim_cur = LowestFreeDescriptor();
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &none), 0);
    const QString result = runner.ExecuteCommand(kChild + " exit 0");
    // The limit is restored before any QCOMPARE, since a failed comparison returns from the test
    // and would otherwise leave the process unable to open descriptors.
    setrlimit(RLIMIT_NOFILE, &saved);
    QCOMPARE(result, QString());
    QCOMPARE(record.events,
             QStringList{"failure:CreatePipe failed. Error: " + QString::number(EMFILE)});
  }

  void noDescriptorIsLeftBehind_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("program runs") << kChild + " burst 3000";
    QTest::newRow("program cannot start") << "/nonexistent-folder/coder -y";
  }
  void noDescriptorIsLeftBehind() {
    QFETCH(QString, line);
    DOSOutputs runner;
    runner.ExecuteCommand(line);  // the first run may open lasting descriptors of Qt's own
    // Equal counts after three more runs mean each run closed every descriptor it opened, both
    // when the program runs and when it cannot start.
    const int before = OpenDescriptors();
    for (int i = 0; i < 3; ++i) runner.ExecuteCommand(line);
    QCOMPARE(OpenDescriptors(), before);
  }

  void silentProgramGivesOneEmptyPiece() {
    DOSOutputs runner;
    RunRecord record(runner);
    QCOMPARE(runner.ExecuteCommand(kChild + " exit 0"), QString());
    // A child that writes nothing still yields one piece, an empty one, followed by "over".
    QCOMPARE(record.events, (QStringList{"piece:", "over"}));
    QCOMPARE(runner.exitStatus(), 0);
  }

  void largeWriteComesInPiecesOfAtMost1024Bytes() {
    DOSOutputs runner;
    RunRecord record(runner);
    const QString result = runner.ExecuteCommand(kChild + " burst 2500");
    const QByteArray expected = BurstBytes(2500);
    QVERIFY(record.pieces.size() >= 4);  // 1024 + 1024 + 452 at the least, then ""
    QCOMPARE(record.pieces.last(), QString());
    QCOMPARE(record.events.last(), QString("over"));
    QCOMPARE(record.events.count("over"), 1);
    // No single piece may exceed 1024 characters, whatever size the child's write had.
    for (const QString &piece : record.pieces) QVERIFY(piece.size() <= 1024);
    // Every byte value arrives as the character of the same number.
    QCOMPARE(record.pieces.join(QString()).toLatin1(), expected);
    QCOMPARE(result.toLatin1(), expected);
    QCOMPARE(runner.Outputs().toString(), result);
  }

  void standardErrorArrivesInTheOrderWritten() {
    DOSOutputs runner;
    // The child alternates separate writes to stdout and stderr; one expected string means both
    // streams reach the runner through one channel in write order.
    const QString result = runner.ExecuteCommand(kChild + " interleave 50");
    QString expected;
    for (int i = 0; i < 50; ++i) expected += QString("out %1\nerr %1\n").arg(i);
    QCOMPARE(result, expected);
  }

  void programGetsNoStandardInput() {
    DOSOutputs runner;
    // The child prints -1 if reading its input fails and otherwise the byte count, so "stdin 0"
    // means its input ended at once.
    QCOMPARE(runner.ExecuteCommand(kChild + " stdin"), QString("stdin 0\n"));
  }

  void argumentReplacesTheCommandLine() {
    DOSOutputs runner;
    runner.setCommandLine(kChild + " args first");
    QCOMPARE(runner.CommandLine(), kChild + " args first");
    // A non-empty argument runs that line and also becomes the stored command line, as
    // CommandLine() shows next.
    QCOMPARE(runner.ExecuteCommand(kChild + " args second"), QString("[second]\n"));
    QCOMPARE(runner.CommandLine(), kChild + " args second");
    // An empty argument runs the line already set.
    QCOMPARE(runner.ExecuteCommand(QString()), QString("[second]\n"));
  }

  // No word of a line reaches a shell: what a user typed into a box arrives as
  // the words it is, and nothing it spells out runs.
  void typedValuesNeverReachAShell_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("arguments");
    // Each row gives the typed text and the words it must arrive as; had any of it reached a
    // shell, a touch would leave a file in the temporary folder.
    QTest::newRow("command separator") << "25.0;touch %1/a" << QStringList{"25.0;touch", "%1/a"};
    QTest::newRow("substitution") << "$(touch %1/b)" << QStringList{"$(touch", "%1/b)"};
    QTest::newRow("backquotes") << "`touch %1/c`" << QStringList{"`touch", "%1/c`"};
    QTest::newRow("pipe and redirect") << "1|tee %1/d>%1/e" << QStringList{"1|tee", "%1/d>%1/e"};
    QTest::newRow("and") << "x && touch %1/f" << QStringList{"x", "&&", "touch", "%1/f"};
    QTest::newRow("quoted") << "\"x; touch %1/g\"" << QStringList{"x; touch %1/g"};
  }
  void typedValuesNeverReachAShell() {
    QFETCH(QString, typed);
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DOSOutputs runner;
    const QString result = runner.ExecuteCommand(
        kChild + " args -r " + QString(typed).replace("%1", dir.path()) + " -y out.mpg");
    QString expected = "[-r]\n";
    for (const QString &argument : arguments)
      expected += "[" + QString(argument).replace("%1", dir.path()) + "]\n";
    expected += "[-y]\n[out.mpg]\n";
    QCOMPARE(result, expected);
    // An empty folder shows that none of the touch commands spelled out in the rows ran.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{});
  }

  void programFolderWithABlank() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath("My Apps/data");
    QVERIFY(QDir().mkpath(folder));
    // The child is copied into a folder whose path holds a blank, so the unquoted program path
    // spans two words of the line.
    QVERIFY(QFile::copy(kChild, folder + "/child"));
    // A plain file named like the line's first word is passed over.
    QFile decoy(dir.filePath("My"));
    QVERIFY(decoy.open(QIODevice::WriteOnly));
    decoy.close();
    DOSOutputs runner;
    QCOMPARE(runner.ExecuteCommand(folder + "/child args \"in put.flv\" -y"),
             QString("[in put.flv]\n[-y]\n"));
  }

  void exitStatusOfTheProgram() {
    DOSOutputs runner;
    runner.ExecuteCommand(kChild + " exit 3");
    QCOMPARE(runner.exitStatus(), 3);
  }

  void eventsRunWhileTheProgramIsSilent() {
    DOSOutputs runner;
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(runner.ExecuteCommand(kChild + " late 400 done"), QString("done"));
    // At least 400 ms elapsed shows ExecuteCommand blocked until the child wrote its text and
    // ended.
    QVERIFY(clock.elapsed() >= 400);
    // Ticks came in while the read waited, not only during the pauses after it.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
  }

  void ownerMayDeleteTheRunnerFromAHandler() {
    auto *runner = new DOSOutputs;
    int pieces = 0;
    // The handler deletes the runner on the first piece; with 3000 bytes and pieces of at most
    // 1024 more pieces would follow, yet the test expects one piece and an empty result.
    connect(runner, &DOSOutputs::receiveOutputs, [&] {
      ++pieces;
      delete runner;
    });
    QCOMPARE(runner->ExecuteCommand(kChild + " burst 3000"), QString());
    QCOMPARE(pieces, 1);
  }

  void waitLastsItsTimeAndDispatchesEvents() {
    clsWaitableTimer waitable;
    bool fired = false;
    // The single shot is due at 10 ms, inside the 50 ms wait, so fired shows Wait dispatches
    // events while waiting.
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    waitable.Wait(50);
    QVERIFY(clock.elapsed() >= 50);
    QVERIFY(fired);
  }

  void waitLastsItsTimeWhileTheApplicationQuits() {
    clsWaitableTimer waitable;
    // After QCoreApplication::exit has been called, Wait is still expected to last its full 50 ms.
    QCoreApplication::exit(0);
    QElapsedTimer clock;
    clock.start();
    waitable.Wait(50);
    QVERIFY(clock.elapsed() >= 50);
  }
};

QTEST_GUILESS_MAIN(TestDOSOutputs)
#include "tst_dos_outputs.moc"
