#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace quillon {

// Holds the one-instance lock of a program. Two starts of the same installed
// program by the same user (same settings folder) share one lock; other users
// and other installations (another settings folder) each have their own.
// A lock left behind by a program that crashed is taken over.
class SingleInstance final {
 public:
  // programName: "quillon", "browser", ...
  explicit SingleInstance(const QString &programName);
  ~SingleInstance();
  SingleInstance(const SingleInstance &) = delete;
  SingleInstance &operator=(const SingleInstance &) = delete;

  // True when this process now holds the lock (it keeps it until destroyed);
  // false when another running instance holds it.
  bool tryLock();

  // The lock file's path, for diagnostics and tests.
  QString lockPath() const;

 private:
  QString m_path;
  std::unique_ptr<QLockFile> m_lock;
};

// Starts AppDir()/programName as a new process with the given arguments and
// does not wait for it. Returns false when it could not be started (a missing
// program starts nothing and is not reported by callers).
bool StartCompanion(const QString &programName, const QStringList &arguments = {});

}  // namespace quillon
