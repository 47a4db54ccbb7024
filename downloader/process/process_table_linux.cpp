/*
 * Lists this user's processes by scanning the numeric directories under /proc, and ends one by
 * pid. A process is kept only when both the real and the effective uid on the "Uid:" line of its
 * status file match this process's. Its command name comes from comm and its executable's file
 * name from the exe link. A process that cannot be read or has gone during the scan is skipped.
 */
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "downloader/process/process_table.h"

namespace quillon {
namespace {

const QString kProc = QStringLiteral("/proc");

// The real and effective user ids from /proc/<pid>/status ("Uid: r e s f").
bool OwnedByUs(const QString &dir) {
  QFile status(dir + QStringLiteral("/status"));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (!line.startsWith("Uid:")) continue;
    // The ids on this line are separated by whitespace; simplified turns each run into one blank
    // so split(' ') yields them in order, and only the first "Uid:" line is used.
    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
    return ids.size() >= 2 && ids[0].toUInt() == getuid() && ids[1].toUInt() == geteuid();
  }
  return false;
}

QString ExecutableName(const QString &dir) {
  QString target = QFile::symLinkTarget(dir + QStringLiteral("/exe"));
  // A program whose file was replaced or removed since it started.
  const QString deleted = QStringLiteral(" (deleted)");
  // The exe link of a program whose file was removed ends in " (deleted)"; chopping it leaves the
  // plain file name. An unreadable link gives an empty target and so an empty name.
  if (target.endsWith(deleted)) target.chop(deleted.size());
  return target.isEmpty() ? QString() : QFileInfo(target).fileName();
}

}  // namespace

QList<ProcessEntry> ListOwnProcesses() {
  QList<ProcessEntry> entries;
  const qint64 self = getpid();
  const QStringList names = QDir(kProc).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString &name : names) {
    bool numeric = false;
    const qint64 pid = name.toLongLong(&numeric);
    // Non-numeric entries under /proc are not processes, and this process itself is left out so it
    // can never end itself.
    if (!numeric || pid <= 0 || pid == self) continue;
    const QString dir = kProc + u'/' + name;
    if (!OwnedByUs(dir)) continue;
    QFile comm(dir + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) continue;  // gone meanwhile
    ProcessEntry entry;
    entry.pid = pid;
    // comm ends with a newline, which chopped(1) removes.
    entry.commandName = QString::fromLocal8Bit(comm.readAll()).chopped(1);
    entry.executableName = ExecutableName(dir);
    entries.append(entry);
  }
  return entries;
}

void ForceEndProcess(qint64 pid) {
  // kill with a pid of 0 or below would signal a whole process group, so only positive pids are
  // passed.
  if (pid > 0) kill(static_cast<pid_t>(pid), SIGKILL);
}

}  // namespace quillon
