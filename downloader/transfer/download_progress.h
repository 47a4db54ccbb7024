#pragma once

#include <QString>
#include <QStringView>

// The rules of the chunked download that need no network: the announced
// length, the progress held in steps of 1024, and the percentage text.
namespace quillon {

inline constexpr int kChunkSize = 1024;

// The leading-number rule: optional blanks, an optional sign, digits with an
// optional decimal point; anything else ends the number; no number gives 0.
double LeadingNumber(QStringView text);

// The announced length from the text of the "Content-length" header (empty
// when absent). A length below 1 means the task is queued again.
double AnnouncedLength(const QString &contentLengthHeader);
bool IsUsableLength(double length);

// Progress as the display holds it, in single precision.
struct DownloadProgress {
  float max = 0;    // the announced length
  float value = 0;  // bytes counted in steps of 1024, never beyond max

  // One chunk arrived: value moves on by 1024, or to max when less is left.
  void advance();
  // value x 100 / max in single precision, as a plain decimal number with at
  // most 7 significant digits, cut to its first four characters, then "%":
  // "40.9%", "0.09%", "100%".
  QString percentText() const;
  // value / max, 0 when max is not positive.
  double fraction() const;
};

// The percentage p as a plain decimal number (no exponent, no trailing zeros,
// at most 7 significant digits), cut to its first four characters.
QString DownloadPercentNumber(float percent);

}  // namespace quillon
