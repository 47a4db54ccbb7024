#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

class QDateTime;

// The seven output profiles of a download, the six conversion parameter
// boxes of the Add dialog with their lists, and the encoder command line
// built from them. Everything here is data and string building; the dialog
// reads these tables to fill its boxes, and tests read the same tables.
namespace quillon {

// `OutputProfile`: the position in the profile list, 0 to 6.
enum OutputProfile : int {
  kProfileHdMp4 = 0,
  kProfileMp3 = 1,
  kProfileWmv = 2,
  kProfileMov = 3,
  kProfileFlv = 4,
  kProfile3gp = 5,
  kProfileAvi = 6,
};
inline constexpr int kOutputProfileCount = 7;

struct OutputProfileInfo {
  const char *listText;           // entry of the profile list `cmbConvert`
  const char *extension;          // with its dot: ".mp4"
  const char *filterDescription;  // save dialog filter, e.g. "HD MP4(*.MP4)"
  const char *filterPattern;      // e.g. "*.mp4"
};

inline constexpr std::array<OutputProfileInfo, kOutputProfileCount> kOutputProfiles{{
    {"HD MP4 Format - High Quality MP4", ".mp4", "HD MP4(*.MP4)", "*.mp4"},
    {"MP3(*.MP3) - MP3 Music File[Audio Only]", ".mp3", "MP3 file(*.MP3)", "*.mp3"},
    {"WMV(*.wmv) - WMV/Zune/PocketPC", ".wmv", "WMV(*.wmv) - WMV/Zune/PocketPC", "*.wmv"},
    {"MOV(*.mov) - QuickTime/iPod/iPhone", ".mov", "MOV(*.mov) - QuickTime", "*.mov"},
    {"FLV(*.flv) - Flash Video Format", ".flv", "FLV - Flash Video", "*.flv"},
    {"3GP(*.3gp) - Cell Phone", ".3gp", "3GP(*.3gp) - Mobile", "*.3gp"},
    {"AVI(*.avi) - Windows Media Player AVI", ".avi", "AVI file(*.AVI)", "*.avi"},
}};

inline constexpr char kAddDialogProfileCaption[] = "Auto Covert To:";
inline constexpr char kSaveDialogTitle[] = "Save As";

// True for 0..6.
bool IsOutputProfile(int profile);
// The profile's extension (".mp4"...); empty for a number outside 0..6.
QString ProfileExtension(int profile);
// The save dialog's one filter in Qt's notation: "HD MP4(*.MP4) (*.mp4)".
QString ProfileFileFilter(int profile);

// The six parameter boxes, in the order of `ConversionParameters`.
enum ParameterBox : int {
  kBoxVBR = 0,   // `cmbVBR`
  kBoxSize = 1,  // `cmbSize`
  kBoxFPS = 2,   // `cmbFPS`
  kBoxAB = 3,    // `cmbAB`
  kBoxAR = 4,    // `cmbAR`
  kBoxAC = 5,    // `cmbAC`
};
inline constexpr int kParameterBoxCount = 6;

struct ParameterBoxInfo {
  const char *name;     // the control's name, "cmbVBR"
  const char *caption;  // the label above the box
  std::span<const char *const> entries;
};

inline constexpr const char *kVbrEntries[] = {"40",  "80",  "120", "128", "256", "384",  "512",
                                              "600", "640", "768", "800", "900", "1000", "1500"};
inline constexpr const char *kSizeEntries[] = {"128x96",  "160x120", "176x144", "320x180",
                                               "320x240", "352x288", "640x272", "480x480",
                                               "640x360", "640x480", "720x306", "720x320"};
inline constexpr const char *kFpsEntries[] = {"14.985", "23.975", "25.0", "29.97"};
inline constexpr const char *kAbEntries[] = {"32",   "48",   "64",    "80",    "96",
                                             "128",  "256",  "4.75k", "5.15k", "5.9k",
                                             "6.7k", "7.4k", "7.95k", "10.2k", "12.2k"};
inline constexpr const char *kArEntries[] = {"48000", "44100", "32000", "24000",
                                             "22050", "16000", "12050", "8000"};
inline constexpr const char *kAcEntries[] = {"Mono", "Stereo"};

inline constexpr std::array<ParameterBoxInfo, kParameterBoxCount> kParameterBoxes{{
    {"cmbVBR", "Video Bitrate (Kbps):", kVbrEntries},
    {"cmbSize", "Screen Size (Width x Height):", kSizeEntries},
    {"cmbFPS", "Frame Rate (FPS):", kFpsEntries},
    {"cmbAB", "Audio Bitrate (Kbps):", kAbEntries},
    {"cmbAR", "Audio Rate (Hz):", kArEntries},
    {"cmbAC", "Audio Channel (Stereo/Mono):", kAcEntries},
}};

// One value put into a box: either the list entry of that text is selected
// (selectsEntry) or the box's edit text is set to it.
struct ParameterSetting {
  ParameterBox box;
  const char *value;
  bool selectsEntry;
};

// The values the Add dialog puts into the boxes when it opens, after it has
// selected profile 0.
inline constexpr ParameterSetting kOpeningParameterValues[] = {
    {kBoxAB, "256", true},    {kBoxVBR, "1500", true}, {kBoxSize, "720x320", true},
    {kBoxFPS, "29.97", true}, {kBoxAR, "48000", true}, {kBoxAC, "Stereo", true},
};

// What selecting a profile does to the parameter boxes (`SelectProfile`).
// Boxes that are not enabled are shown but not editable; boxes the profile
// sets no value for keep their text. The caller also replaces the save path
// with DefaultSavePath(profile, ...).
struct ProfileSelection {
  std::array<bool, kParameterBoxCount> enabled{};
  std::span<const ParameterSetting> values;
};

// REQUIRES: IsOutputProfile(profile). Outside 0..6: nothing enabled, no values.
ProfileSelection SelectProfile(int profile);

// `ConversionParameters`: the six box texts as the user left them, plus the
// position of the selected entry of `cmbAC` (-1 when none is selected, for
// example after the user typed into the box).
struct ConversionParameters {
  QString vbr;
  QString size;
  QString fps;
  QString ab;
  QString ar;
  QString ac;
  int acSelected = -1;

  // The texts in box order (kBoxVBR .. kBoxAC).
  std::array<QString, kParameterBoxCount> texts() const;
  // True when every one of the six texts is non-empty, whatever the profile.
  bool complete() const;
};

// The command line stored for a task: "None" for profile 0, otherwise the
// encoder line "<appDir>/data/coder -i <T>.mp4 ..." exactly as the profile's
// pieces say, with the parameter texts trimmed of blanks (only blanks). The
// temporary name T is quoted (each "<T>.ext" as one quoted word) only when it
// contains a blank; for every other path nothing is quoted or escaped. Never
// fails and does not validate the texts. Outside 0..6: "None".
QString BuildConversionCommand(int profile, const ConversionParameters &parameters,
                               const QString &appDir, const QString &tempBaseName);

inline constexpr char kNoConversion[] = "None";

// `DefaultSavePath`: saveDir (ending in "/"), then day of month, hour, minute
// and second of `now` without leading zeros or separators, then the profile's
// extension ("51439.mp4" at 14:03:09 on the 5th). It never names a file that
// exists or a path in `taken` (for instance the save paths of queued tasks):
// where it would, "_2", "_3", ... go before the extension.
QString DefaultSavePath(int profile, const QDateTime &now, const QString &saveDir,
                        const QStringList &taken = {});

// The save dialog's result made fit for the profile: the path unchanged when
// its last four characters equal the profile's extension ignoring case,
// otherwise the path followed by the extension ("clip.wav" -> "clip.wav.mp3").
QString ApplySaveExtension(const QString &chosenPath, int profile);

}  // namespace quillon
