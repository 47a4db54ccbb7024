#pragma once

#include <QString>

#include <optional>

namespace quillon::browser {

// Page-loading percentage from a progress event (progress P of maximum M):
// P * 100 / M rounded to the nearest integer, a half to the even neighbour.
// 0 when it cannot be computed (M is 0, or the result does not fit an int).
int ProgressPercent(qint64 progress, qint64 maximum);

// The progress label's caption for a progress event: "Loading page..."
// followed by the percentage and "%". No caption (nullopt) above 100%: the
// label keeps its text.
std::optional<QString> ProgressCaption(qint64 progress, qint64 maximum);

}  // namespace quillon::browser
