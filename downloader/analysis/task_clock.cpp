/*
 * Builds the task clock text from whole seconds, picking the format by whether a minute or an hour
 * is reached.
 */
#include "downloader/analysis/task_clock.h"

namespace quillon {

QString TaskClockText(qint32 seconds) {
  const qint32 h = seconds / 3600;
  // For 3725 seconds, m is 125 / 60 = 2 and s is 5.
  const qint32 m = (seconds % 3600) / 60;
  const qint32 s = seconds % 60;
  if (seconds < 60) return QStringLiteral("00:00:%1").arg(s);
  if (seconds < 3600) return QStringLiteral("00:%1:%2").arg(m).arg(s);
  return QStringLiteral("%1:%2:%3").arg(h).arg(m).arg(s);
}

}  // namespace quillon
