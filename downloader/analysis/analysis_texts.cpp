/*
 * Turns analysis progress into whole percentages and status texts. It gives a percent from a
 * progress and maximum pair, and adds that percent to the current status when the status starts
 * with the HD or HQ analysis stage. It also maps a format suffix to its stage's status.
 */
#include "downloader/analysis/analysis_texts.h"

#include <cmath>
#include <limits>

#include "downloader/app/task_list.h"

namespace quillon {

int AnalysisPercent(qint32 progress, qint32 progressMax) {
  const qint64 product = static_cast<qint64>(progress) * 100;
  // Any progress times 100 outside 32-bit range, and a zero maximum, give 0. For example 50 of 200
  // gives 5000 / 200 = 25, and 1 of 8 gives 12.5, which rounds to 12.
  if (product > std::numeric_limits<qint32>::max() ||
      product < std::numeric_limits<qint32>::min() || progressMax == 0)
    return 0;
  // Nearest whole number, halves to the even neighbour (the default rounding).
  return static_cast<int>(std::nearbyint(static_cast<double>(product) / progressMax));
}

std::optional<QString> AnalysingStatusText(const QString &currentStatus, int percent) {
  for (const QLatin1String stage : {kStatusAnalysingHd, kStatusAnalysingHq}) {
    // For example, a status starting with the HD stage text and a percent of 40 becomes that stage
    // text followed by " 40%".
    if (currentStatus.startsWith(stage))
      return stage + QLatin1Char(' ') + QString::number(percent) + QLatin1Char('%');
  }
  return std::nullopt;
}

std::optional<QString> StageStatusText(const QString &formatSuffix) {
  if (formatSuffix == QLatin1String(kFormatSuffixStart)) return QString(kStatusAnalysingHd);
  if (formatSuffix == QLatin1String("&fmt=22")) return QString(kStatusAnalysingHq);
  if (formatSuffix == QLatin1String("&fmt=18")) return QString(kStatusAnalysingFlv);
  // Any other suffix has no stage text.
  return std::nullopt;
}

}  // namespace quillon
