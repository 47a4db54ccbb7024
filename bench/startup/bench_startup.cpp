// Starts the built downloader (with folders of its own and the drop zone on,
// as a first start has it) and prints:
//   - the time from the process start to its main window being visible on
//     the X server (median and range over several starts);
//   - its CPU share while idle with an empty list (the 10 ms scheduler tick
//     and the 500 ms clipboard poll) over a span of seconds;
//   - its memory at rest (resident set and proportional set size).
// The window is watched from outside with xdotool, every 2 ms, so the start-up
// figure includes that much uncertainty.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QString Program() {
  const QString installed =
      QDir::cleanPath(QStringLiteral(QUILLON_BUILD_APPDIR "/../installed/quillon"));
  return QFile::exists(installed) ? installed : QStringLiteral(QUILLON_BUILD_APPDIR "/quillon");
}

bool WindowVisible() {
  QProcess xdotool;
  xdotool.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--name", "^Quillon$"});
  xdotool.waitForFinished(5000);
  return xdotool.exitCode() == 0 && !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

// utime + stime of a process, in clock ticks.
long long CpuTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  // After the command name: state is field 3, utime 14, stime 15.
  return fields.value(11).toLongLong() + fields.value(12).toLongLong();
}

// A "Key: value kB" line of a /proc file, in kB.
long long ProcKb(const QString &file, const QByteArray &key) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : f.readAll().split('\n'))
    if (line.startsWith(key))
      return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

struct Instance {
  QTemporaryDir folders;
  QProcess process;

  void start() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *sub : {"settings", "tmp", "save"}) QDir(folders.path()).mkpath(sub);
    env.insert("QUILLON_SETTINGS_DIR", folders.path() + "/settings");
    env.insert("QUILLON_TEMP_DIR", folders.path() + "/tmp");
    env.insert("QUILLON_SAVE_DIR", folders.path() + "/save");
    // No site to reach: the verification check gets its refusal at once.
    env.insert("QUILLON_VIDEO_SITE_HOST", "http://127.0.0.1:9");
    env.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(Program(), {});
    // Without an event loop here, the start is only complete once waited for.
    process.waitForStarted(10000);
  }
  ~Instance() {
    process.kill();
    process.waitForFinished(5000);
  }
};

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int starts = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
  const int idleSeconds = argc > 2 ? std::max(1, atoi(argv[2])) : 30;
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "needs an X server: xvfb-run -a %s\n", argv[0]);
    return 2;
  }
  std::printf("program: %s\n", qPrintable(Program()));

  std::vector<double> times;
  int missed = 0;
  for (int i = 0; i <= starts; ++i) {
    // The window of the run before must be gone from the screen.
    while (WindowVisible()) QThread::msleep(10);
    Instance instance;
    QElapsedTimer clock;
    clock.start();
    instance.start();
    while (!WindowVisible() && clock.elapsed() < 30000) QThread::msleep(2);
    if (clock.elapsed() >= 30000) {
      ++missed;
    } else if (i > 0)  // the first start warms the caches up and is not counted
      times.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::sort(times.begin(), times.end());
  if (!times.empty())
    std::printf(
        "start-up to a shown main window: median %.0f ms (min %.0f, max %.0f, %zu starts)\n",
        times[times.size() / 2], times.front(), times.back(), times.size());
  if (missed) std::printf("no window seen within 30 s: %d starts\n", missed);

  Instance instance;
  instance.start();
  QElapsedTimer clock;
  clock.start();
  while (!WindowVisible() && clock.elapsed() < 30000) QThread::msleep(10);
  QThread::sleep(2);  // let the start-up settle
  const qint64 pid = instance.process.processId();
  const long long before = CpuTicks(pid);
  QElapsedTimer span;
  span.start();
  QThread::sleep(idleSeconds);
  const long long after = CpuTicks(pid);
  const double seconds = span.nsecsElapsed() / 1e9;
  const double share = 100.0 * (after - before) / sysconf(_SC_CLK_TCK) / seconds;
  std::printf("idle CPU share, empty list, %d s: %.2f %% of one core (%lld ticks)\n", idleSeconds,
              share, after - before);
  std::printf("memory at rest: RSS %.1f MB, PSS %.1f MB\n",
              ProcKb(QStringLiteral("/proc/%1/status").arg(pid), "VmRSS:") / 1024.0,
              ProcKb(QStringLiteral("/proc/%1/smaps_rollup").arg(pid), "Pss:") / 1024.0);
  return 0;
}
