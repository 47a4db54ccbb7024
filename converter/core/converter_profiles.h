#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What the converter knows of its five targets: how the target follows from the
// output file's name, the four parameter lists with their presets, which lists
// each target lets the user change, and the encoder command line of each
// target. The tables live in converter_profiles.cpp and are read by the window
// and the tests alike.
namespace quillon::converter {

enum class ConverterTarget { Avi, Wmv, Mov, Mp4, ThreeGp };

// The four parameter lists, in this order everywhere an array of four is used.
enum Parameter { kVideoBitrate = 0, kScreenSize = 1, kFrameRate = 2, kAudioBitrate = 3 };
inline constexpr int kParameterCount = 4;

struct ParameterList {
  const char *name;   // the box's name in the window: "cmbVBR", "cmbSize", ...
  const char *label;  // its caption, e.g. "Video Bitrate (Kbps):"
  QStringList entries;
  int startEntry;  // selected when the window loads and after Default
};

// The list of one parameter (by Parameter index 0 to 3).
const ParameterList &ParameterListOf(int parameter);

// What the four boxes hold: the text shown (possibly typed, untrimmed) and
// whether the user may change it.
struct ParameterBoxes {
  std::array<QString, kParameterCount> text;
  std::array<bool, kParameterCount> enabled{true, true, true, true};

  // The start values: every box on its start entry and enabled.
  static ParameterBoxes startValues();
};

// The target named by the last three characters of the output path, compared
// without regard to case with "avi", "wmv", "mov", "mp4", "3gp" in that order;
// nothing when none matches.
std::optional<ConverterTarget> ConverterTargetFor(const QString &outputPath);

// A target's name as a file extension, e.g. "mp4", "3gp".
QString TargetExtension(ConverterTarget target);

// After Add: the target's enabled states and selected entries; entries the
// target does not preset keep their text. No target changes nothing.
void ApplyTargetProfileAfterAdd(std::optional<ConverterTarget> target, ParameterBoxes &boxes);

// After Default: every box back on its start entry, then the target's enabled
// states and entries. With no target the enabled states stay as they were.
void ApplyTargetProfileAfterDefault(std::optional<ConverterTarget> target, ParameterBoxes &boxes);

// The encoder command line for a target, or nothing without a target. The
// parameters are the boxes' texts; they are trimmed and inserted unchecked.
// Only the input and output paths are quoted; coderPath (the encoder front,
// AppDir + "/data/coder") is not. Every blank outside the paths separates
// arguments.
std::optional<QString> BuildConverterCommand(std::optional<ConverterTarget> target,
                                             const QString &inputPath, const QString &outputPath,
                                             const QString &videoBitrate, const QString &screenSize,
                                             const QString &frameRate, const QString &coderPath);

// The same with the encoder front of this program folder (quillon::CoderPath()).
std::optional<QString> BuildConverterCommand(std::optional<ConverterTarget> target,
                                             const QString &inputPath, const QString &outputPath,
                                             const QString &videoBitrate, const QString &screenSize,
                                             const QString &frameRate);

}  // namespace quillon::converter
