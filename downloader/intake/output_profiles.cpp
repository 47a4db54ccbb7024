/*
 * Turns an output profile number into what the Add dialog and the task maker need: the extension
 * and save-dialog filter, which parameter boxes are editable and what values go into them, the
 * encoder command line built from the box texts, and a default save path that is not yet in use.
 * Each lookup by profile goes through IsOutputProfile, so the profile tables are read only for
 * 0..6 and other numbers get an empty or "None" result. kProfileBoxes must keep the OutputProfile
 * order, and each of its rows must keep the ParameterBox order.
 */
#include "downloader/intake/output_profiles.h"

#include <QDateTime>
#include <QFileInfo>

namespace quillon {
namespace {

// The values each profile puts into the boxes when it is selected, in the
// order they are set; "selectsEntry" false where the box's text is set.
constexpr ParameterSetting kMp3Values[] = {
    {kBoxAB, "192", false}, {kBoxAR, "48000", true}, {kBoxAC, "Stereo", true}};
constexpr ParameterSetting kWmvValues[] = {
    {kBoxFPS, "25.0", true}, {kBoxSize, "320x240", true}, {kBoxAB, "80", true}};
constexpr ParameterSetting kMovValues[] = {{kBoxSize, "480x480", true}};
constexpr ParameterSetting kFlvValues[] = {{kBoxSize, "320x240", true},
                                           {kBoxFPS, "25.0", true},
                                           {kBoxVBR, "512", true},
                                           {kBoxAB, "80", true}};
constexpr ParameterSetting k3gpValues[] = {{kBoxSize, "176x144", true},
                                           {kBoxFPS, "14.985", true},
                                           {kBoxVBR, "120", true},
                                           {kBoxAB, "4.75k", false}};
constexpr ParameterSetting kAviValues[] = {{kBoxSize, "320x240", true}, {kBoxFPS, "25.0", true}};

// One row per profile: which of the six boxes the user may edit, indexed by ParameterBox, and the
// settings to apply in order; an empty span applies none.
struct ProfileBoxes {
  std::array<bool, kParameterBoxCount> enabled;  // VBR, Size, FPS, AB, AR, AC
  std::span<const ParameterSetting> values;
};

// Indexed by profile number, so row k must belong to OutputProfile k: row 0 (HD MP4) enables and
// sets nothing, and row 1 (MP3) enables only AB, AR and AC.
const std::array<ProfileBoxes, kOutputProfileCount> kProfileBoxes{{
    {{false, false, false, false, false, false}, {}},
    {{false, false, false, true, true, true}, kMp3Values},
    {{false, true, true, true, false, false}, kWmvValues},
    {{false, true, false, false, false, false}, kMovValues},
    {{true, true, true, true, false, false}, kFlvValues},
    {{true, true, true, true, false, false}, k3gpValues},
    {{false, true, true, false, false, false}, kAviValues},
}};

// Only blanks are trimmed; tabs and every other character stay.
QString trimBlanks(const QString &text) {
  // Two cursors move in from both ends and stop at the first non-blank: "  320x240 " becomes
  // "320x240", and an all-blank text becomes empty because begin meets end.
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
  while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

// The temporary name with an extension, as one word of the command line:
// quoted only when it holds a blank, so that the runner keeps it whole.
QString tempFileWord(const QString &tempBaseName, const char *extension) {
  const QString name = tempBaseName + QLatin1String(extension);
  // For base "my clip" and ".mp4" this gives "\"my clip.mp4\"", with the quotes around the whole
  // word.
  if (!name.contains(QLatin1Char(' '))) return name;
  return QLatin1Char('"') + name + QLatin1Char('"');
}

}  // namespace

bool IsOutputProfile(int profile) {
  return profile >= 0 && profile < kOutputProfileCount;
}

QString ProfileExtension(int profile) {
  if (!IsOutputProfile(profile)) return QString();
  return QLatin1String(kOutputProfiles[profile].extension);
}

QString ProfileFileFilter(int profile) {
  if (!IsOutputProfile(profile)) return QString();
  const OutputProfileInfo &info = kOutputProfiles[profile];
  // Profile 1 gives "MP3 file(*.MP3) (*.mp3)": the description, a blank, then the pattern in
  // parentheses, which Qt reads as the filter.
  return QLatin1String(info.filterDescription) + QLatin1String(" (") +
         QLatin1String(info.filterPattern) + QLatin1Char(')');
}

ProfileSelection SelectProfile(int profile) {
  ProfileSelection selection;
  // An out-of-range number returns the default: all six flags false and an empty span.
  if (!IsOutputProfile(profile)) return selection;
  selection.enabled = kProfileBoxes[profile].enabled;
  selection.values = kProfileBoxes[profile].values;
  return selection;
}

std::array<QString, kParameterBoxCount> ConversionParameters::texts() const {
  return {vbr, size, fps, ab, ar, ac};
}

bool ConversionParameters::complete() const {
  // The texts are checked exactly as given, before the trimming that BuildConversionCommand
  // applies.
  for (const QString &text : texts()) {
    if (text.isEmpty()) return false;
  }
  return true;
}

QString BuildConversionCommand(int profile, const ConversionParameters &parameters,
                               const QString &appDir, const QString &tempBaseName) {
  if (!IsOutputProfile(profile) || profile == kProfileHdMp4) return QLatin1String(kNoConversion);

  const QString vbr = trimBlanks(parameters.vbr);
  const QString size = trimBlanks(parameters.size);
  const QString fps = trimBlanks(parameters.fps);
  const QString ab = trimBlanks(parameters.ab);
  const QString ar = trimBlanks(parameters.ar);
  // Maps the cmbAC position to a channel count: 0 (Mono) gives 1, 1 (Stereo) gives 2, and -1 or
  // anything else gives 0.
  const QString acn = QString::number(
      parameters.acSelected >= 0 && parameters.acSelected < 2 ? parameters.acSelected + 1 : 0);
  // Every profile reads the same downloaded temporary .mp4 and writes a sibling file with its own
  // extension.
  const QString input = tempFileWord(tempBaseName, ".mp4");
  const QString head = appDir + QLatin1String("/data/coder -i ") + input;

  switch (profile) {
    // With ar "48000", ab "192" and Stereo selected this gives "<appDir>/data/coder -i T.mp4 -ar
    // 48000 -y -ab 192k -ac 2 T.mp3"; the "k" is added here, so ab is expected as a bare number.
    case kProfileMp3:
      return head + QLatin1String(" -ar ") + ar + QLatin1String(" -y -ab ") + ab +
             QLatin1String("k -ac ") + acn + QLatin1Char(' ') + tempFileWord(tempBaseName, ".mp3");
    case kProfileWmv:
      return head + QLatin1String(" -vcodec wmv2 -acodec wmav2 -r ") + fps +
             QLatin1String(" -y -s ") + size + QLatin1Char(' ') +
             tempFileWord(tempBaseName, ".wmv");
    case kProfileMov:
      return head + QLatin1String(" -y  -s ") + size + QLatin1Char(' ') +
             tempFileWord(tempBaseName, ".mov");
    case kProfileFlv:
      return head + QLatin1String(" -y  -s ") + size + QLatin1Char(' ') +
             tempFileWord(tempBaseName, ".flv");
    // 3GP is the only profile that passes the video bitrate; its audio codec, channels and rate
    // are fixed, and only ab comes from the boxes.
    case kProfile3gp:
      return head + QLatin1String(" -b ") + vbr + QLatin1String(" -y -r ") + fps +
             QLatin1String(" -s ") + size +
             QLatin1String(" -acodec libamr_nb -ac 1 -ar 8000 -ab ") + ab + QLatin1Char(' ') +
             tempFileWord(tempBaseName, ".3gp");
    case kProfileAvi:
      return head + QLatin1String(" -r ") + fps + QLatin1String(" -y -s ") + size +
             QLatin1Char(' ') + tempFileWord(tempBaseName, ".mpg");
  }
  return QLatin1String(kNoConversion);
}

QString DefaultSavePath(int profile, const QDateTime &now, const QString &saveDir,
                        const QStringList &taken) {
  // Day 1 at 12:03:04 and day 11 at 2:03:04 both give "11234".
  const QString stem = saveDir + QString::number(now.date().day()) +
                       QString::number(now.time().hour()) + QString::number(now.time().minute()) +
                       QString::number(now.time().second());
  const QString extension = ProfileExtension(profile);
  // Day, hour, minute and second run together, so different moments can give
  // one name: never offer a name that is already in use.
  QString path = stem + extension;
  // The plain stem is tried first, then _2, _3 and so on, each checked on disk and against taken:
  // if "11234.mp4" is in use, the result is "11234_2.mp4".
  for (int n = 2; QFileInfo::exists(path) || taken.contains(path); ++n)
    path = stem + QLatin1Char('_') + QString::number(n) + extension;
  return path;
}

QString ApplySaveExtension(const QString &chosenPath, int profile) {
  const QString extension = ProfileExtension(profile);
  // Only the last four characters are compared, which fits the four-character extensions in the
  // table: "Clip.MP3" stays unchanged for MP3.
  if (chosenPath.right(4).toUpper() == extension.toUpper()) return chosenPath;
  return chosenPath + extension;
}

}  // namespace quillon
