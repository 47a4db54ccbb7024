#include "common/core/single_instance.h"

#include "common/core/app_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace quillon {
namespace {

QString lockFolder() {
  // The user's runtime folder is private and cleared at logout; fall back to
  // the temporary folder with the user id in the name.
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty())
    dir = JoinPath(QDir::tempPath(), QStringLiteral("quillon-%1").arg(getuid()));
  return dir;
}

}  // namespace

SingleInstance::SingleInstance(const QString &programName) {
  const QByteArray where = QDir(SettingsDir()).absolutePath().toUtf8();
  const QString tag = QString::fromLatin1(
      QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(12));
  const QString folder = lockFolder();
  MakeFolder(folder, true);
  m_path = JoinPath(folder, QStringLiteral("%1-%2.lock").arg(programName, tag));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryLock() {
  if (m_lock)
    return true;
  auto lock = std::make_unique<QLockFile>(m_path);
  lock->setStaleLockTime(0);  // a dead owner's lock is stale at once
  if (!lock->tryLock(0))
    return false;
  m_lock = std::move(lock);
  return true;
}

QString SingleInstance::lockPath() const { return m_path; }

bool StartCompanion(const QString &programName, const QStringList &arguments) {
  return QProcess::startDetached(JoinPath(AppDir(), programName), arguments, AppDir());
}

}  // namespace quillon
