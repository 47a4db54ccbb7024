/*
 * Works out the folders the program uses, each taken from a QUILLON_* environment variable when
 * set, and otherwise from the application folder or the user's standard locations. JoinPath and
 * the slash helpers shape the results: the temp and save folders end with a slash, the others do
 * not.
 */
#include "common/core/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {
namespace {

QString fromEnv(const char *name) {
  // The value is converted to '/' separators, so later code can test and join with '/' alone.
  return QDir::fromNativeSeparators(qEnvironmentVariable(name));
}

QString withTrailingSlash(QString dir) {
  if (!dir.endsWith(QLatin1Char('/')))
    dir += QLatin1Char('/');
  return dir;
}

QString withoutTrailingSlash(QString dir) {
  // The size > 1 test keeps a root "/" instead of emptying it; "/opt/q//" becomes "/opt/q".
  while (dir.size() > 1 && dir.endsWith(QLatin1Char('/')))
    dir.chop(1);
  return dir;
}

bool isWritableFolder(const QString &dir) {
  const QFileInfo info(dir);
  return info.isDir() && info.isWritable();
}

}  // namespace

QString AppDir() {
  const QString overridden = fromEnv("QUILLON_APP_DIR");
  if (!overridden.isEmpty())
    return withoutTrailingSlash(overridden);
  // Without a QCoreApplication instance the current working folder is used.
  if (QCoreApplication::instance())
    return withoutTrailingSlash(QCoreApplication::applicationDirPath());
  return withoutTrailingSlash(QDir::currentPath());
}

QString DataDir() { return JoinPath(AppDir(), QStringLiteral("data")); }

QString CoderPath() { return JoinPath(DataDir(), QStringLiteral("coder")); }

QString TempDownloadDir() {
  const QString overridden = fromEnv("QUILLON_TEMP_DIR");
  if (!overridden.isEmpty())
    return withTrailingSlash(overridden);
  // A private cache folder of the user, never a shared world-writable one.
  const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
  return withTrailingSlash(JoinPath(JoinPath(cache, QStringLiteral("quillon")),
                                    QStringLiteral("tmpDownload")));
}

QString DefaultSaveDir() {
  const QString overridden = fromEnv("QUILLON_SAVE_DIR");
  if (!overridden.isEmpty())
    return withTrailingSlash(overridden);
  QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (downloads.isEmpty())
    downloads = QDir::homePath();
  return withTrailingSlash(downloads);
}

QString SettingsDir() {
  const QString overridden = fromEnv("QUILLON_SETTINGS_DIR");
  if (!overridden.isEmpty())
    return withoutTrailingSlash(overridden);
  // Portable use: an AppDir the user can write to keeps its own settings.
  const QString app = AppDir();
  // For example, an AppDir of /opt/quillon that the user cannot write sends settings to the config
  // location plus "quillon".
  if (isWritableFolder(app))
    return app;
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return JoinPath(config, QStringLiteral("quillon"));
}

QString JoinPath(const QString &dir, const QString &name) {
  // An empty dir returns name unchanged, leading slashes included.
  if (dir.isEmpty())
    return name;
  QString joined = dir;
  if (!joined.endsWith(QLatin1Char('/')))
    joined += QLatin1Char('/');
  QStringView rest(name);
  // Leading slashes of name are dropped, so JoinPath("a", "/b") gives "a/b", never "a//b".
  while (rest.startsWith(QLatin1Char('/')))
    rest = rest.mid(1);
  return joined + rest.toString();
}

QString NativePath(const QString &path) { return QDir::toNativeSeparators(path); }

bool MakeFolder(const QString &path, bool privateToUser) {
  if (path.isEmpty())
    return false;
  // The result of mkpath is not used; the final isDir check decides success, so a folder that
  // already existed counts as made.
  QDir().mkpath(path);
  if (privateToUser) {
    // Only the last folder of path gets owner-only rights; others get none.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner);
  }
  return QFileInfo(path).isDir();
}

}  // namespace quillon
