#pragma once

#include <QString>

// The folders every program of the product works with. Each can be moved by an
// environment variable so that tests and the demo run in folders of their own:
//   QUILLON_APP_DIR       AppDir           (default: the running program's folder)
//   QUILLON_TEMP_DIR      TempDownloadDir  (default: $XDG_CACHE_HOME/quillon/tmpDownload/)
//   QUILLON_SAVE_DIR      DefaultSaveDir   (default: the user's download folder)
//   QUILLON_SETTINGS_DIR  SettingsDir      (default: AppDir when writable, else
//                                           $XDG_CONFIG_HOME/quillon)
// Paths use "/" and carry no trailing separator, except TempDownloadDir and
// DefaultSaveDir, which end in "/" so that a file name can be appended directly.
namespace quillon {

QString AppDir();
QString DataDir();          // AppDir + "/data": holds the encoder front
QString TempDownloadDir();  // private to the user (made with mode 0700)
QString DefaultSaveDir();
QString SettingsDir();      // holds setup.ini, default.ini and quillon.conf

// The encoder front as the command lines name it: DataDir + "/coder".
QString CoderPath();

// Joins a folder and a name with exactly one "/" between them.
QString JoinPath(const QString &dir, const QString &name);

// The path as the desktop shows it to the user (native separators).
QString NativePath(const QString &path);

// Makes a folder (and its parents). With privateToUser, the folder itself is
// given mode 0700. Returns false when the folder does not exist afterwards.
bool MakeFolder(const QString &path, bool privateToUser = false);

}  // namespace quillon
