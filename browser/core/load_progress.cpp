/*
 * Turns a progress event into a whole percentage, and from that into the progress label's caption
 * or no caption.
 */
#include "browser/core/load_progress.h"

#include "browser/core/browser_texts.h"

#include <limits>

namespace quillon::browser {

int ProgressPercent(qint64 progress, qint64 maximum) {
  if (maximum == 0) return 0;
  // Exact integer arithmetic: 128-bit products cannot overflow for any qint64
  // inputs, and the half-to-even rule needs the exact remainder.
  __int128 numerator = static_cast<__int128>(progress) * 100;
  __int128 denominator = maximum;
  // A negative maximum flips both signs, so the floor and rounding steps below always see a
  // positive denominator.
  if (denominator < 0) {
    numerator = -numerator;
    denominator = -denominator;
  }
  __int128 quotient = numerator / denominator;
  __int128 remainder = numerator % denominator;
  // C++ division truncates toward zero. Moving a negative remainder into [0, denominator) makes
  // the quotient the floor: -250/100 gives -3 remainder 50, and the tie rule then yields -2.
  if (remainder < 0) {  // floor division
    quotient -= 1;
    remainder += denominator;
  }
  const __int128 twice = remainder * 2;
  // A remainder of exactly half goes to the even neighbour: 100/8 is 12 remainder 4 and stays 12,
  // while 300/8 is 37 remainder 4 and becomes 38.
  if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
  if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
    return 0;
  return static_cast<int>(quotient);
}

std::optional<QString> ProgressCaption(qint64 progress, qint64 maximum) {
  const int percent = ProgressPercent(progress, maximum);
  if (percent > 100) return std::nullopt;
  return QLatin1String(kProgressPrefix) + QString::number(percent) + QLatin1Char('%');
}

}  // namespace quillon::browser
