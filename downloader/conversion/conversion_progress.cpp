#include "downloader/conversion/conversion_progress.h"

#include <QStringList>

#include <cmath>
#include <limits>

#include "downloader/transfer/download_progress.h"

namespace quillon {
namespace {

// Digits with an optional decimal point; no sign. No number gives 0.
double leadingUnsignedNumber(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && ((text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ||
                             text[i] == QLatin1Char('.')))
    ++i;
  // LeadingNumber stops at a second decimal point just as this reading does.
  return LeadingNumber(text.left(i));
}

std::optional<qint32> durationOf(const QString &token) {
  const QStringList fields = token.split(QLatin1Char(':'));
  if (fields.size() < 3) return std::nullopt;
  const double seconds = LeadingNumber(fields.at(0)) * 3600 + LeadingNumber(fields.at(1)) * 60 +
                         LeadingNumber(fields.at(2));
  const double rounded = std::nearbyint(seconds);
  if (!(rounded >= std::numeric_limits<qint32>::min() &&
        rounded <= std::numeric_limits<qint32>::max()))
    return std::nullopt;
  return static_cast<qint32>(rounded);
}

}  // namespace

QString ConversionProgress::percentText() const {
  if (!percent) return QString();
  return QString::number(*percent) + QLatin1Char('%');
}

ConversionProgress HandleEncoderOutput(QStringView piece, qint32 encodeDuration) {
  static constexpr QLatin1String kDurationKey("Duration: ");
  static constexpr QLatin1String kTimeKey("time=");
  ConversionProgress result;
  result.encodeDuration = encodeDuration;
  const qsizetype n = piece.size();
  // One buffer for both searches: a piece holding the duration and a time
  // reads its time from the start of the buffer.
  QString buffer;

  if (encodeDuration == 0) {
    bool found = false;
    for (qsizetype i = 0; i + kDurationKey.size() < n; ++i) {
      if (piece.mid(i, kDurationKey.size()) != kDurationKey) continue;
      for (qsizetype j = i + kDurationKey.size(); j < n && piece[j] != QLatin1Char(' '); ++j) {
        buffer.append(piece[j]);
        found = true;
      }
    }
    if (found) {
      if (const std::optional<qint32> duration = durationOf(buffer))
        result.encodeDuration = *duration;
    }
  }

  bool found = false;
  for (qsizetype i = 0; i + kTimeKey.size() < n; ++i) {
    if (piece.mid(i, kTimeKey.size()) != kTimeKey) continue;
    found = true;
    for (qsizetype j = i + kTimeKey.size(); j < n && piece[j] != QLatin1Char(' '); ++j)
      buffer.append(piece[j]);
  }
  if (!found) return result;
  // Until the duration is known there is no share to show: the displays stay.
  if (result.encodeDuration == 0) return result;

  const double t = std::nearbyint(leadingUnsignedNumber(buffer));
  const double share = 100.0 * t / result.encodeDuration;
  if (share >= 100)
    result.percent = 100;
  else
    result.percent = share > 0 ? static_cast<int>(std::floor(share)) : 0;
  return result;
}

}  // namespace quillon
