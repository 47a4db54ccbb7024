#pragma once

#include <QString>

#include "downloader/intake/output_profiles.h"

class QDateTime;

// A download task as it is created by the Add dialog's Start, and the names
// that belong to it. The pure core of task creation: the dialog checks the
// address and the parameters, then appends what CreateDownloadTask gives to
// the TaskList and writes the default.ini line.
namespace quillon {

// `DownloadTask`: one row of the task list (six texts, in column order) with
// its two hidden entries.
struct DownloadTask {
  QString filePath;  // "File Path": where the finished file is saved
  QString status;    // "Status"
  QString progress;  // "Progress"
  QString timeUsed;  // "Time Used"
  QString type;      // "Type": the last three characters of filePath
  QString url;       // "URL": the normalised page address
  QString tempName;  // `lstTempName` entry: TempBaseName + ".mp4"
  QString shell;     // `lstShell` entry: the encoder command line or "None"
};

struct CreatedTask {
  DownloadTask task;
  QString defaultIniLine;  // the whole content of default.ini, CR LF included
};

// `CreateDownloadTask`: the new task "Awaiting...", "0%", "00:00:00", its type,
// the address; its temporary name made from `now` in tempDir; its command line
// from BuildConversionCommand. Checks nothing: the caller has already refused
// empty addresses and parameters.
CreatedTask CreateDownloadTask(const QString &normalisedAddress, int profile,
                               const ConversionParameters &parameters, const QString &outputPath,
                               const QDateTime &now, const QString &appDir, const QString &tempDir);

// `TempBaseName`: tempDir (ending in "/"), then month_day_hour_minute_second of
// `now`, each without leading zeros: "<tempDir>3_5_14_3_9" on 5 March at
// 14:03:09. Two tasks made within one second share it.
QString TempBaseName(const QDateTime &now, const QString &tempDir);

// `FileNamePart`: the characters after the last "/" of path; the whole text
// when it has none; empty for empty.
QString FileNamePart(const QString &path);

// The one line of default.ini: the save folder of outputPath (outputPath
// without its FileNamePart) in double quotes, then CR LF.
QString DefaultIniLine(const QString &outputPath);

// default.ini in settingsDir. Writes the line, replacing the file; returns
// false when the file could not be written.
QString DefaultIniPath(const QString &settingsDir);
bool WriteDefaultIni(const QString &line, const QString &settingsDir);

}  // namespace quillon
