/*
 * Tests ProcessHasImageName and EndProcessesByName. The table case builds a ProcessEntry by hand
 * and fixes the matching rule: the name must equal the command name or the executable name,
 * ignoring case, with nothing before or after. The live cases copy /bin/sleep under unique names
 * into a temporary folder and start the copies with startNamed, which records them in m_started.
 * They then check which processes EndProcessesByName kills. cleanup kills and frees what is left
 * after each test. A root-only case checks that another user's process of the same name survives.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include "downloader/process/end_processes_by_name.h"
#include "downloader/process/process_table.h"

using quillon::EndProcessesByName;
using quillon::ProcessEntry;
using quillon::ProcessHasImageName;

namespace {

// The names below are made unique per run: this test must never end another
// program's processes (or a parallel test's), as a name like "coder" would.
QString UniqueStem() {
  // A random number below 2^30 written in base 36 and padded to 8 characters with '0' after "qk";
  // e.g. 35 becomes "qk0000000z".
  return QStringLiteral("qk%1").arg(QRandomGenerator::global()->bounded(1u << 30), 8, 36,
                                    QChar(u'0'));
}

}  // namespace

class TestEndProcesses : public QObject {
  Q_OBJECT

 private:
  // Starts a copy of sleep named `name`; nullptr when it did not start.
  QProcess *startNamed(const QTemporaryDir &dir, const QString &name) {
    const QString path = dir.filePath(name);
    // A name already copied is started again from the same file, so two processes can share one
    // name.
    if (!QFile::exists(path) && !QFile::copy(QStringLiteral("/bin/sleep"), path)) return nullptr;
    auto *process = new QProcess(this);
    process->start(path, {QStringLiteral("60")});
    // A copy that has not started within 10 s gives nullptr and is not recorded in m_started.
    if (!process->waitForStarted(10000)) return nullptr;
    m_started.append(process);
    return process;
  }

  QList<QProcess *> m_started;

 private slots:
  // Qt Test calls this after each test function; every recorded process is killed, waited for and
  // deleted, whether the test ended it or not.
  void cleanup() {
    for (QProcess *process : m_started) {
      process->kill();
      process->waitForFinished(10000);
      delete process;
    }
    m_started.clear();
  }

  void matchesTheWholeNameWithoutCase_data() {
    QTest::addColumn<QString>("commandName");
    QTest::addColumn<QString>("executableName");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<bool>("matches");
    QTest::newRow("same name") << "coder"
                               << "coder"
                               << "coder" << true;
    QTest::newRow("upper case process") << "CODER"
                                        << "CODER"
                                        << "coder" << true;
    QTest::newRow("upper case argument") << "coder"
                                         << "coder"
                                         << "CODER" << true;
    // A script runs under an interpreter, so the command name matches while the executable is the
    // interpreter's.
    QTest::newRow("only the command name (a script)") << "coder"
                                                      << "dash"
                                                      << "coder" << true;
    // A renamed process matches through its executable name alone.
    QTest::newRow("only the executable (renamed)") << "worker"
                                                   << "coder"
                                                   << "coder" << true;
    QTest::newRow("longer name") << "coder2"
                                 << "coder2"
                                 << "coder" << false;
    QTest::newRow("further extension") << "coder.exe"
                                       << "coder.exe"
                                       << "coder" << false;
    QTest::newRow("prefix") << "xcoder"
                            << "xcoder"
                            << "coder" << false;
    QTest::newRow("shorter name") << "code"
                                  << "code"
                                  << "coder" << false;
    // Although the command name equals the argument, no match is expected: the command name is
    // only the start of the longer executable name, so it counts as cut and is not matched.
    QTest::newRow("command name cut by the system") << "averyveryverylo"
                                                    << "averyveryverylongname"
                                                    << "averyveryverylo" << false;
    // The full name matches through the executable name, with case ignored.
    QTest::newRow("long name through the executable") << "averyveryverylo"
                                                      << "averyveryverylongname"
                                                      << "AveryveryverylongName" << true;
    // An empty name matches nothing, not even an entry whose names are empty.
    QTest::newRow("empty argument") << ""
                                    << ""
                                    << "" << false;
  }
  void matchesTheWholeNameWithoutCase() {
    QFETCH(QString, commandName);
    QFETCH(QString, executableName);
    QFETCH(QString, imageName);
    QFETCH(bool, matches);
    ProcessEntry entry;
    entry.pid = 1;
    entry.commandName = commandName;
    entry.executableName = executableName;
    QCOMPARE(ProcessHasImageName(entry, imageName), matches);
  }

  void endsEveryMatchAndOnlyMatches() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString stem = UniqueStem();
    // The upper-case copy must be killed too, since matching ignores case.
    QProcess *upper = startNamed(dir, stem.toUpper());
    QProcess *lower = startNamed(dir, stem);
    QProcess *twin = startNamed(dir, stem);
    QProcess *longer = startNamed(dir, stem + "x");
    QProcess *extended = startNamed(dir, stem + ".exe");
    QProcess *prefix = startNamed(dir, "a" + stem);
    QVERIFY(upper && lower && twin && longer && extended && prefix);

    EndProcessesByName(stem);

    for (QProcess *ended : {upper, lower, twin}) {
      QVERIFY(ended->waitForFinished(10000));
      // CrashExit shows the process was ended by a signal; sleep 60 would otherwise still be
      // running.
      QCOMPARE(ended->exitStatus(), QProcess::CrashExit);  // killed, not ended by itself
    }
    // The pause gives a wrongly sent signal time to end a survivor before the states are read.
    QTest::qWait(200);
    for (QProcess *survivor : {longer, extended, prefix}) {
      QCOMPARE(survivor->state(), QProcess::Running);
    }
  }

  void noMatchChangesNothing() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString stem = UniqueStem();
    QProcess *process = startNamed(dir, stem);
    QVERIFY(process);
    EndProcessesByName(stem + "-absent");
    // An empty name is also expected to kill nothing.
    EndProcessesByName(QString());
    QTest::qWait(200);
    QCOMPARE(process->state(), QProcess::Running);
  }

  void otherUsersProcessesAreLeftAlone() {
    if (geteuid() != 0) QSKIP("needs root to start a process as another user");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Others get read and search rights on the folder so the child, after changing user, can still
    // run the copy.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadOther | QFile::ExeOther);
    const QString stem = UniqueStem();
    const QString path = dir.filePath(stem);
    QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), path));
    const pid_t pid = fork();
    if (pid == 0) {
      // The child switches group before user, since after setuid it could no longer change its
      // group; exit code 3 marks a failed switch and 4 a failed exec.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      execl(path.toLocal8Bit().constData(), "sleep", "60", static_cast<char *>(nullptr));
      _exit(4);
    }
    QVERIFY(pid > 0);
    // Wait until the child runs the program under the other user.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)) == path ||
                                 waitpid(pid, nullptr, WNOHANG) == pid,
                             10000);
    EndProcessesByName(stem);
    QTest::qWait(200);
    int status = 0;
    // The state is read before the kill, so the child is always killed and reaped even when the
    // check then fails.
    const bool stillRunning = waitpid(pid, &status, WNOHANG) == 0;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    QVERIFY(stillRunning);
  }
};

QTEST_GUILESS_MAIN(TestEndProcesses)
#include "tst_end_processes.moc"
