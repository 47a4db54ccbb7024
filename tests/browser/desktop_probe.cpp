/*
 * Drives the X display by running the xdotool and xclip tools through Run, and reads facts about
 * processes from Linux /proc files. A window is found with WindowsNamed and placed with
 * WindowGeometry; callers add layout offsets to its top-left corner before ClickAt. ProcessesOf
 * combines programOf, ParentOf and each process's environ file to find started programs, and Kill
 * ends them with SIGKILL.
 */
#include "desktop_probe.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <signal.h>
#include <unistd.h>

namespace desktop_probe {

bool WaitUntil(const std::function<bool()> &condition, int timeoutMs, const QProcess *running) {
  QDeadlineTimer deadline(timeoutMs);
  for (;;) {
    // The condition is checked before the deadline, so a condition that already holds returns true
    // even with a timeout of 0.
    if (condition()) return true;
    if (deadline.hasExpired() || (running && running->state() == QProcess::NotRunning))
      return false;
    // Events run for at most 50 ms and the thread then sleeps 50 ms, so the condition is polled at
    // least 50 ms apart.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(50);
  }
}

QString Run(const QString &program, const QStringList &arguments, int timeoutMs) {
  QProcess process;
  process.start(program, arguments);
  // A tool that overruns is killed and reaped and gives "", just as a tool with no output would;
  // the exit code is not looked at.
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QList<qulonglong> WindowsNamed(const QString &titlePattern) {
  // A window that goes away while xdotool walks the tree (the web engine makes
  // and drops helper windows as it starts) ends the search with an X error and
  // no output; such a search is made again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), titlePattern});
    if (!search.waitForFinished(15000)) {
      search.kill();
      search.waitForFinished();
      continue;
    }
    const QByteArray errors = search.readAllStandardError();
    QList<qulonglong> windows;
    for (const QByteArray &line : search.readAllStandardOutput().split('\n')) {
      bool ok = false;
      // Lines that are not a number, such as the empty piece after the last newline, are skipped.
      const qulonglong id = line.trimmed().toULongLong(&ok);
      if (ok) windows << id;
    }
    // A nonzero exit with nothing on standard error returns the list, empty or not, at once; a
    // nonzero exit with an error message is tried again, up to five attempts 50 ms apart, and
    // after that the result is empty.
    if (search.exitCode() == 0 || errors.trimmed().isEmpty()) return windows;
    QThread::msleep(50);
  }
  return {};
}

QRect WindowGeometry(qulonglong window) {
  const QString out = Run(
      QStringLiteral("xdotool"),
      {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
  int x = 0, y = 0, width = 0, height = 0;
  // Lines such as "WIDTH=640" are split at the first '='; keys other than X, Y, WIDTH and HEIGHT
  // are ignored.
  for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QString key = line.section(QLatin1Char('='), 0, 0);
    const int value = line.section(QLatin1Char('='), 1).toInt();
    if (key == QLatin1String("X"))
      x = value;
    else if (key == QLatin1String("Y"))
      y = value;
    else if (key == QLatin1String("WIDTH"))
      width = value;
    else if (key == QLatin1String("HEIGHT"))
      height = value;
  }
  // A width of 0, as when the tool failed and gave "", yields a null QRect, which callers test
  // with isNull.
  return width > 0 ? QRect(x, y, width, height) : QRect();
}

void ClickAt(const QPoint &screenPoint) {
  // No --sync: it waits for the pointer to move and so never returns when the
  // pointer is already there. The server handles the move before the click.
  Run(QStringLiteral("xdotool"),
      {QStringLiteral("mousemove"), QString::number(screenPoint.x()),
       QString::number(screenPoint.y()), QStringLiteral("click"), QStringLiteral("1")});
}

void TypeText(const QString &text) {
  Run(QStringLiteral("xdotool"),
      {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
}

void PressKeys(const QString &keys) {
  Run(QStringLiteral("xdotool"), {QStringLiteral("key"), keys});
}

QString ClipboardText() {
  return Run(QStringLiteral("xclip"),
             {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
             5000);
}

namespace {

QString programOf(qint64 pid) {
  // /proc/PID/exe is a link to the program file, and the target's file name is what ProcessesOf
  // compares; when the link cannot be read the name is empty.
  return QFileInfo(QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget()).fileName();
}

}  // namespace

QList<qint64> ProcessesOf(const QString &programName, const QByteArray &environmentEntry) {
  QList<qint64> found;
  // Every directory is listed; the ones whose name is not a number are skipped below, as is this
  // test process itself.
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
  for (const QString &entry : entries) {
    bool ok = false;
    const qint64 pid = entry.toLongLong(&ok);
    if (!ok || pid == getpid()) continue;
    // A process whose parent runs the same program is a fork of it and is left out, so one start
    // counts once.
    if (programOf(pid) != programName || programOf(ParentOf(pid)) == programName) continue;
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly)) continue;
    // environ holds NUL-separated "NAME=value" entries, and one of them must equal the wanted
    // entry byte for byte.
    if (environ.readAll().split('\0').contains(environmentEntry)) found << pid;
  }
  return found;
}

qint64 ParentOf(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray text = stat.readAll();
  // The name in parentheses may hold blanks; the fields after it do not.
  const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
  // A line too short to hold a parent gives -1, as a missing file does.
  return fields.size() > 1 ? fields.at(1).toLongLong() : -1;
}

QStringList ArgumentsOf(qint64 pid) {
  QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
  if (!cmdline.open(QIODevice::ReadOnly)) return {};
  QStringList arguments;
  const QList<QByteArray> parts = cmdline.readAll().split('\0');
  // Piece 0 is the program and is skipped; cmdline ends with a NUL, so its last piece is empty and
  // is dropped, while an empty argument elsewhere is kept.
  for (qsizetype i = 1; i < parts.size(); ++i) {
    if (i == parts.size() - 1 && parts[i].isEmpty()) break;
    arguments << QString::fromLocal8Bit(parts[i]);
  }
  return arguments;
}

void Kill(qint64 pid) {
  // Zero and negative ids are refused because kill with such values signals process groups rather
  // than one process.
  if (pid > 0) ::kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace desktop_probe
