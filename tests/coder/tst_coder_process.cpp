// How coder ends: with ffmpeg's status, and never leaving an ffmpeg behind.
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "downloader/process/dos_outputs.h"

namespace {

const QString kCoder = QStringLiteral(QUILLON_BUILD_APPDIR "/data/coder");

// The children of `parent`, from the process table.
QList<qint64> ChildrenOf(qint64 parent) {
  QList<qint64> children;
  const QStringList entries = QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &entry : entries) {
    QFile stat("/proc/" + entry + "/stat");
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray text = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks, so read after ")".
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() > 1 && fields[1].toLongLong() == parent) children << entry.toLongLong();
  }
  return children;
}

// Gone, or only waiting to be reaped by whoever adopted it.
bool HasEnded(qint64 pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return true;
  const QByteArray text = stat.readAll();
  return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

class TestCoderProcess : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;

  // Starts coder on a conversion that takes half a minute (the input is read
  // at its own pace).
  QProcess *startLongConversion(const QString &extra = {}) {
    auto *coder = new QProcess(this);
    QStringList arguments = {"-re", "-f", "lavfi", "-i", "testsrc=size=160x120:duration=30"};
    if (!extra.isEmpty()) arguments += extra.split(u' ');
    arguments += {"-y", m_dir.filePath("long.mpg")};
    coder->setProcessChannelMode(QProcess::MergedChannels);
    coder->start(kCoder, arguments);
    coder->waitForStarted(10000);
    return coder;
  }

 private slots:
  void initTestCase() { QVERIFY(m_dir.isValid()); }

  void endsWithTheStatusOfFfmpeg_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("missing input")
        << "-i %1/absent.mp4 -y %1/x.mpg" << 1 << "No such file or directory";
    QTest::newRow("unknown encoder, passed on as written")
        << "-f lavfi -i testsrc=duration=1 -vcodec nosuchcodec -y %1/x.avi" << 1
        << "Unknown encoder 'nosuchcodec'";
    QTest::newRow("success") << "-f lavfi -i testsrc=duration=1:size=64x48 -y %1/x.mpg" << 0
                             << "muxing overhead";
  }
  void endsWithTheStatusOfFfmpeg() {
    QFETCH(QString, arguments);
    QFETCH(int, status);
    QFETCH(QString, says);
    quillon::DOSOutputs runner;
    const QString output =
        runner.ExecuteCommand(kCoder + " " + QString(arguments).replace("%1", m_dir.path()));
    QCOMPARE(runner.exitStatus(), status);
    QVERIFY2(output.contains(says), qPrintable(output));
  }

  void missingFfmpegIsSaid() {
    QProcess coder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", m_dir.path());
    coder.setProcessEnvironment(environment);
    coder.setProcessChannelMode(QProcess::MergedChannels);
    coder.start(kCoder, {"-i", "x.mp4", "x.mp3"});
    QVERIFY(coder.waitForFinished(10000));
    QCOMPARE(coder.exitCode(), 127);
    QVERIFY(coder.readAll().contains("coder: cannot run ffmpeg"));
  }

  // An ffmpeg that floods its console (a damaged input gives warnings for
  // every frame) must not be held back to the pace at which the downloader
  // takes text (about 20 KB a second): coder drops the chatter instead, and
  // keeps the progress.
  void floodOfWarningsNeverHoldsFfmpegBack() {
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QFile fake(bin.filePath("ffmpeg"));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write(
        "#!/bin/sh\n"
        "printf '  Duration: 00:00:01.00, start: 0.000000\\n' >&2\n"
        "head -c 2000000 /dev/zero | tr '\\000' w | fold -w 99 >&2\n"
        "printf 'frame=25 time=00:00:01.00 bitrate=1\\n' >&2\n");
    fake.close();
    fake.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit() + ":" + path);
    quillon::DOSOutputs runner;
    const QString output = runner.ExecuteCommand(kCoder + " -i x.mp4 -y x.mpg");
    qputenv("PATH", path);
    QCOMPARE(runner.exitStatus(), 0);
    QVERIFY(output.startsWith("  Duration: 00:00:01.00,"));
    QVERIFY(output.contains("time=1.00 "));
    QVERIFY2(output.size() < 200000, qPrintable(QString::number(output.size())));
  }

  void killedCoderLeavesNoFfmpeg_data() {
    QTest::addColumn<QString>("extra");
    QTest::newRow("plain line") << QString();
    QTest::newRow("AMR line") << "-acodec libamr_nb -ac 1 -ar 8000 -ab 7.4k";
  }
  void killedCoderLeavesNoFfmpeg() {
    QFETCH(QString, extra);
    QProcess *coder = startLongConversion(extra);
    QList<qint64> children;
    QTRY_VERIFY_WITH_TIMEOUT(!(children = ChildrenOf(coder->processId())).isEmpty(), 10000);
    kill(static_cast<pid_t>(coder->processId()), SIGKILL);
    QVERIFY(coder->waitForFinished(10000));
    for (qint64 child : children) QTRY_VERIFY_WITH_TIMEOUT(HasEnded(child), 10000);
  }

  void terminatedCoderEndsItsFfmpegFirst() {
    QProcess *coder = startLongConversion();
    QList<qint64> children;
    QTRY_VERIFY_WITH_TIMEOUT(!(children = ChildrenOf(coder->processId())).isEmpty(), 10000);
    // Once ffmpeg reports progress it is converting and handles the signal.
    QByteArray output;
    QTRY_VERIFY_WITH_TIMEOUT((output += coder->readAll()).contains("time="), 10000);
    coder->terminate();
    QVERIFY(coder->waitForFinished(10000));
    // ffmpeg was asked to stop, stopped, and coder passed its status on.
    QCOMPARE(coder->exitStatus(), QProcess::NormalExit);
    QCOMPARE(coder->exitCode(), 255);
    for (qint64 child : children) QVERIFY(HasEnded(child));
  }
};

QTEST_GUILESS_MAIN(TestCoderProcess)
#include "tst_coder_process.moc"
