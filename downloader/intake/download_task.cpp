/*
 * Makes a new task row from a checked address, an output path and the current time, and derives
 * from the output path the single line that default.ini keeps. The temporary file name and the
 * conversion command are built from the same base name.
 */
#include "downloader/intake/download_task.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>

#include "common/core/app_paths.h"
#include "downloader/app/task_list.h"

namespace quillon {

CreatedTask CreateDownloadTask(const QString &normalisedAddress, int profile,
                               const ConversionParameters &parameters, const QString &outputPath,
                               const QDateTime &now, const QString &appDir,
                               const QString &tempDir) {
  const QString base = TempBaseName(now, tempDir);
  CreatedTask created;
  DownloadTask &task = created.task;
  task.filePath = outputPath;
  task.status = kStatusAwaiting;
  task.progress = kProgressAtStart;
  task.timeUsed = kTimeUsedAtStart;
  // For "C:/Music/song.mp3" the type is "mp3".
  task.type = outputPath.right(3);
  task.url = normalisedAddress;
  task.tempName = base + QLatin1String(".mp4");
  task.shell = BuildConversionCommand(profile, parameters, appDir, base);
  created.defaultIniLine = DefaultIniLine(outputPath);
  return created;
}

QString TempBaseName(const QDateTime &now, const QString &tempDir) {
  const QDate date = now.date();
  const QTime time = now.time();
  return tempDir + QStringLiteral("%1_%2_%3_%4_%5")
                       .arg(date.month())
                       .arg(date.day())
                       .arg(time.hour())
                       .arg(time.minute())
                       .arg(time.second());
}

QString FileNamePart(const QString &path) {
  return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString DefaultIniLine(const QString &outputPath) {
  // Cutting the name's length off the end keeps the trailing slash: "C:/Music/song.mp3" gives the
  // folder "C:/Music/", written in quotes and followed by CR LF.
  const QString folder = outputPath.left(outputPath.size() - FileNamePart(outputPath).size());
  return QLatin1Char('"') + folder + QLatin1String("\"\r\n");
}

QString DefaultIniPath(const QString &settingsDir) {
  return JoinPath(settingsDir, QStringLiteral("default.ini"));
}

bool WriteDefaultIni(const QString &line, const QString &settingsDir) {
  // QSaveFile replaces default.ini only on a successful commit, so a failed write leaves the old
  // file as it was.
  QSaveFile file(DefaultIniPath(settingsDir));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(line.toUtf8());
  return file.commit();
}

}  // namespace quillon
