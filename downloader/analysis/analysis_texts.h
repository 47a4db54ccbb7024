#pragma once

#include <QString>

#include <optional>

// The texts the page analysis writes into the task list while a page loads.
namespace quillon {

// The page's loading percentage for a progress report: progress x 100 /
// progressMax, to the nearest whole number (halves to even), the product
// taken in 32-bit integers; 0 when the product overflows or progressMax is 0.
int AnalysisPercent(qint32 progress, qint32 progressMax);

// The status to write for a progress report: for a status beginning with
// "Analysing HD Video URL" (or the HQ stage's "Analysing HQ Video URL"), that
// text, a blank, n and "%"; nullopt (leave the status) for any other status.
std::optional<QString> AnalysingStatusText(const QString &currentStatus, int percent);

// The status the scheduler writes when it starts a task at a quality stage:
// "&fmt=" gives "Analysing HD Video URL", "&fmt=22" the HQ and "&fmt=18" the
// FLV text; any other stage nullopt (the status stays).
std::optional<QString> StageStatusText(const QString &formatSuffix);

inline constexpr char kFormatSuffixStart[] = "&fmt=";

}  // namespace quillon
