#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

// setup.ini: the downloader's two settings, one decimal integer per line,
// each line ended by CR LF ("0\r\n1\r\n"). Line 1 is what happens after a
// download (0 "Open the folder", 1 "Do Nothing"); line 2 whether the drop zone
// opens (0 "Auto Open the Drag Zone", 1 "Hide the Drag Zone"). Each value is
// the position of the chosen entry in the settings dialog's list.
//
// Reading rule: the file is a sequence of fields; a field ends at a comma or
// at the end of a line, blanks around it are ignored, a field in double quotes
// is a text, and a field that looks like a number is a number. A read past the
// end fails and leaves the value read before in force.
namespace quillon {

inline constexpr char kSetupIniName[] = "setup.ini";

// The settings dialog's lists, position = value.
inline constexpr const char *kAfterDownloadEntries[] = {"Open the folder", "Do Nothing"};
inline constexpr const char *kDropZoneEntries[] = {"Auto Open the Drag Zone", "Hide the Drag Zone"};

// One field of the file.
struct SetupIniField {
  QString text;  // the field without surrounding blanks and quotes
  bool quoted = false;
  // The field as a number, when it can be compared with one: an unquoted
  // numeric field, a quoted text that reads as a number, or an empty field
  // (which counts as 0). nullopt for a text that is not a number.
  std::optional<double> number() const;
};

// All fields of the content, in order. Never fails; any bytes are accepted
// (read as UTF-8).
std::vector<SetupIniField> ReadSetupIniFields(const QByteArray &content);

// What the main window applies at start.
struct StartupSettings {
  bool openFolderAfterDownload = true;  // `OpenFolderAfterDownload`
  bool openDropZone = true;             // show the drop zone at start
};

// The main window's reading: field 1 equal to 0, or not comparable with a
// number, or missing: the folder opens; field 2 (or, when it is missing, the
// value of field 1) equal to 0 or not comparable: the drop zone opens.
// `content` is nullopt when the file does not exist (both defaults).
StartupSettings ReadStartupSettings(const std::optional<QByteArray> &content);

// The settings dialog's reading: the selected positions of its two lists
// (the value rounded to the nearest whole number, halves to even; -1 when it
// is not 0 or 1 or not a number). Both 0 when the file does not exist.
struct SetupPositions {
  int afterDownload = 0;
  int dropZone = 0;
};
SetupPositions ReadSetupPositions(const std::optional<QByteArray> &content);

// The file's bytes for two positions: "<a>\r\n<b>\r\n" (-1 when a list has no
// selection).
QByteArray SetupIniContent(int afterDownload, int dropZone);

// setup.ini in settingsDir; reading gives nullopt when the file does not
// exist, and an empty content when it exists but cannot be read.
QString SetupIniPath(const QString &settingsDir);
std::optional<QByteArray> LoadSetupIni(const QString &settingsDir);
// Creates or replaces the file; false when it could not be written.
bool WriteSetupIni(const QString &settingsDir, int afterDownload, int dropZone);

}  // namespace quillon
