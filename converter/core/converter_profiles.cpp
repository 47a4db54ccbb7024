/*
 * Holds the converter's static tables, the four parameter lists and one profile per target, and
 * the functions that read them. These pick a target from the output file's ending, set the boxes
 * after Add or Default, and fill a target's command template.
 */
#include "converter/core/converter_profiles.h"

#include "common/core/app_paths.h"

#include <QHash>

namespace quillon::converter {
namespace {

// Built once on first use. Its order must match the Parameter enum, and each last field is a
// startEntry index into entries; cmbVBR starts on entry 2, "120".
const std::array<ParameterList, kParameterCount> &parameterLists() {
  static const std::array<ParameterList, kParameterCount> lists{{
      {"cmbVBR",
       "Video Bitrate (Kbps):",
       {"40", "80", "120", "128", "256", "384", "512", "600", "640", "768", "800", "900", "1000",
        "1500"},
       2},
      {"cmbSize",
       "Screen Size (Width x Height):",
       {"128x96", "160x120", "176x144", "320x180", "320x240", "352x288", "640x272", "480x480",
        "640x360", "640x480", "720x306", "720x320"},
       2},
      {"cmbFPS", "Frame Rate (FPS):", {"14.985", "23.975", "25.0", "29.97"}, 0},
      {"cmbAB", "Audio Bitrate (Kbps):", {"32", "48", "64", "80", "96", "128", "256"}, 1},
  }};
  return lists;
}

// Marker in entryAfterAdd; any other value must be a valid index into that parameter's entries.
constexpr int kKeep = -1;

struct TargetProfile {
  ConverterTarget target;
  // Compared with the last three characters of the output path; ConverterTargetFor tries the
  // profiles in table order.
  const char *extension;
  // Per Parameter: may the user change the box, and the entry selected after
  // Add (kKeep: the box keeps what it holds).
  std::array<bool, kParameterCount> enabled;
  // Traced for Mp4, {6, 4, 2, 3} selects "512", "320x240", "25.0" and "80".
  std::array<int, kParameterCount> entryAfterAdd;
  // {CODER}, {IN}, {OUT}, {VBR}, {SIZE} and {FPS} are replaced in one pass, so
  // a path that happens to contain such a name is inserted as it stands.
  const char *commandTemplate;
};

//                     VBR    Size   FPS    AB
constexpr TargetProfile kProfiles[] = {
    {ConverterTarget::Avi,
     "avi",
     {false, true, true, false},
     {kKeep, 4, 2, kKeep},
     "{CODER} -i \"{IN}\" -r {FPS} -y -s {SIZE} -acodec libmp3lame -f avi \"{OUT}\""},
    {ConverterTarget::Wmv,
     "wmv",
     {false, true, true, true},
     {kKeep, 4, 2, 3},
     "{CODER} -i \"{IN}\" -vcodec wmv2 -acodec wmav2 -y \"{OUT}\""},
    {ConverterTarget::Mov,
     "mov",
     {false, false, false, false},
     {kKeep, kKeep, kKeep, kKeep},
     "{CODER} -y -i \"{IN}\" -s {SIZE} \"{OUT}\""},
    {ConverterTarget::Mp4,
     "mp4",
     {true, true, true, true},
     {6, 4, 2, 3},
     "{CODER} -i \"{IN}\" -vcodec mpeg4 -b {VBR} -y -r {FPS} -s {SIZE} \"{OUT}\""},
    {ConverterTarget::ThreeGp,
     "3gp",
     {true, true, true, true},
     {2, 2, 0, 1},
     "{CODER} -i \"{IN}\" -b {VBR} -y -r {FPS} -s {SIZE} -acodec libamr_nb -ac 1 -ar 8000 "
     "-ab 7.4k \"{OUT}\""},
};

// Each of the five enum values has a row in kProfiles, so the search always returns for a valid
// target.
const TargetProfile &profileOf(ConverterTarget target) {
  for (const TargetProfile &profile : kProfiles) {
    if (profile.target == target) return profile;
  }
  Q_UNREACHABLE();
}

// The enabled states are always copied; texts change only where the profile names an entry.
void applyProfile(const TargetProfile &profile, ParameterBoxes &boxes) {
  for (int p = 0; p < kParameterCount; ++p) {
    boxes.enabled[p] = profile.enabled[p];
    if (profile.entryAfterAdd[p] != kKeep)
      boxes.text[p] = ParameterListOf(p).entries.at(profile.entryAfterAdd[p]);
  }
}

// Each "{name}" is replaced by its value, and a name missing from values becomes empty. Values go
// straight into result and are never scanned again, so braces inside a path stay. Text from a "{"
// that has no "}" is copied as it stands. Example: "-s {SIZE}" with SIZE "320x240" gives "-s
// 320x240".
QString expand(const QString &pattern, const QHash<QString, QString> &values) {
  QString result;
  int from = 0;
  while (from < pattern.size()) {
    const int open = pattern.indexOf(QLatin1Char('{'), from);
    const int close = open < 0 ? -1 : pattern.indexOf(QLatin1Char('}'), open);
    if (close < 0) {
      result += pattern.mid(from);
      break;
    }
    result += pattern.mid(from, open - from);
    result += values.value(pattern.mid(open + 1, close - open - 1));
    from = close + 1;
  }
  return result;
}

}  // namespace

// std::array::at throws std::out_of_range for an index outside 0 to 3.
const ParameterList &ParameterListOf(int parameter) {
  return parameterLists().at(std::size_t(parameter));
}

// enabled is not set here; it keeps its member default of all true.
ParameterBoxes ParameterBoxes::startValues() {
  ParameterBoxes boxes;
  for (int p = 0; p < kParameterCount; ++p) {
    const ParameterList &list = ParameterListOf(p);
    boxes.text[p] = list.entries.at(list.startEntry);
  }
  return boxes;
}

// Only the last three characters count, so "clip.MP4" gives Mp4, "xavi" without a dot gives Avi,
// and a path shorter than three characters is compared whole.
std::optional<ConverterTarget> ConverterTargetFor(const QString &outputPath) {
  const QString ending = outputPath.right(3);
  for (const TargetProfile &profile : kProfiles) {
    if (ending.compare(QLatin1String(profile.extension), Qt::CaseInsensitive) == 0)
      return profile.target;
  }
  return std::nullopt;
}

QString TargetExtension(ConverterTarget target) {
  return QLatin1String(profileOf(target).extension);
}

void ApplyTargetProfileAfterAdd(std::optional<ConverterTarget> target, ParameterBoxes &boxes) {
  if (target) applyProfile(profileOf(*target), boxes);
}

// Only the texts are reset; the enabled states stay until a target's profile sets them.
void ApplyTargetProfileAfterDefault(std::optional<ConverterTarget> target, ParameterBoxes &boxes) {
  const ParameterBoxes start = ParameterBoxes::startValues();
  boxes.text = start.text;
  if (target) applyProfile(profileOf(*target), boxes);
}

std::optional<QString> BuildConverterCommand(std::optional<ConverterTarget> target,
                                             const QString &inputPath, const QString &outputPath,
                                             const QString &videoBitrate, const QString &screenSize,
                                             const QString &frameRate, const QString &coderPath) {
  if (!target) return std::nullopt;
  // Only the three box texts are trimmed; the paths and coderPath are inserted exactly as given.
  const QHash<QString, QString> values{
      {QStringLiteral("CODER"), coderPath},
      {QStringLiteral("IN"), inputPath},
      {QStringLiteral("OUT"), outputPath},
      {QStringLiteral("VBR"), videoBitrate.trimmed()},
      {QStringLiteral("SIZE"), screenSize.trimmed()},
      {QStringLiteral("FPS"), frameRate.trimmed()},
  };
  return expand(QLatin1String(profileOf(*target).commandTemplate), values);
}

std::optional<QString> BuildConverterCommand(std::optional<ConverterTarget> target,
                                             const QString &inputPath, const QString &outputPath,
                                             const QString &videoBitrate, const QString &screenSize,
                                             const QString &frameRate) {
  // Delegates with quillon::CoderPath() as the encoder front.
  return BuildConverterCommand(target, inputPath, outputPath, videoBitrate, screenSize, frameRate,
                               quillon::CoderPath());
}

}  // namespace quillon::converter
