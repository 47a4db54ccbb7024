/*
 * The arithmetic behind the download display. LeadingNumber reads the leading number of a header
 * text, DownloadProgress moves value up by kChunkSize without passing max, and percentText formats
 * value x 100 / max through DownloadPercentNumber. That function writes the float with seven
 * significant digits in plain decimal, then cuts it to four characters. Example: value 4096, max
 * 10000 gives 40.96, printed "4.096000e+01", digits "4096", exponent 1, so "40" + "." + "96" =
 * "40.96", cut to "40.9".
 */
#include "downloader/transfer/download_progress.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillon {

double LeadingNumber(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
  QByteArray number;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
    number.append(static_cast<char>(text[i++].unicode()));
  bool point = false;
  bool digits = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      digits = true;
    } else if (c == QLatin1Char('.') && !point) {
      point = true;
    } else {
      break;
    }
    number.append(static_cast<char>(c.unicode()));
  }
  // "12abc" gives 12, "3.5.1" gives 3.5 because the second point ends the number, and "+" or "."
  // alone give 0.
  if (!digits) return 0;
  // Independent of the user's locale: "." is always the decimal point.
  const double value = std::strtod(number.constData(), nullptr);
  // A digit run long enough to overflow strtod gives infinity, which is turned into 0.
  return std::isfinite(value) ? value : 0;
}

double AnnouncedLength(const QString &contentLengthHeader) {
  return LeadingNumber(contentLengthHeader);
}

bool IsUsableLength(double length) {
  return length >= 1;
}

void DownloadProgress::advance() {
  // Example: max 2500 and value 2048 leave 452, less than 1024, so value becomes exactly 2500
  // instead of 3072.
  if (max - value < kChunkSize)
    value = max;
  else
    value += kChunkSize;
}

QString DownloadProgress::percentText() const {
  // The negated test also catches a NaN max, which "max <= 0" would let through.
  if (!(max > 0)) return QStringLiteral("0%");
  const float percent = value * 100.0f / max;
  return DownloadPercentNumber(percent) + QLatin1Char('%');
}

double DownloadProgress::fraction() const {
  if (!(max > 0)) return 0;
  return static_cast<double>(value) / static_cast<double>(max);
}

QString DownloadPercentNumber(float percent) {
  if (!std::isfinite(percent)) return QStringLiteral("0");
  if (percent == 0) return QStringLiteral("0");
  // Seven significant digits, written out in plain decimal notation.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(std::fabs(percent)));
  QByteArray digits;
  const char *p = buffer;
  for (; *p && *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits.append(*p);
  }
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);
  QByteArray plain;
  if (exponent >= 0) {
    QByteArray whole = digits.left(exponent + 1);
    while (whole.size() < exponent + 1) whole.append('0');
    plain = whole;
    const QByteArray fraction = digits.mid(exponent + 1);
    if (!fraction.isEmpty()) plain += '.' + fraction;
  } else {
    plain = "0." + QByteArray(-exponent - 1, '0') + digits;
  }
  // The sign counts toward the four characters kept, and a number like 1234.568 loses its point
  // entirely, giving "1234".
  if (percent < 0) plain.prepend('-');
  return QString::fromLatin1(plain.left(4));
}

}  // namespace quillon
