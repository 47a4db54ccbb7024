#pragma once

#include <QString>

namespace quillon {

// The "Time Used" text for t seconds: "00:00:" s below a minute, "00:" m ":" s
// below an hour, h ":" m ":" s from then on; the numbers without leading zeros
// (5 -> "00:00:5", 75 -> "00:1:15", 3725 -> "1:2:5").
QString TaskClockText(qint32 seconds);

}  // namespace quillon
