/*
 * Decodes form-style percent escapes in one pass, failing the whole text on an over-long input or
 * a malformed escape.
 */
#include "downloader/analysis/url_decode.h"

namespace quillon {

int HexDigitValue(char16_t u) {
  if (u >= u'0' && u <= u'9') return u - u'0';
  if (u >= u'a' && u <= u'f') return u - u'a' + 10;
  if (u >= u'A' && u <= u'F') return u - u'A' + 10;
  return -1;
}

std::optional<QString> UrlDecode(QStringView text) {
  const qsizetype n = text.size();
  if (n >= kUrlDecodeLimit) return std::nullopt;
  QString decoded;
  decoded.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c == QLatin1Char('+')) {
      decoded.append(QLatin1Char(' '));
    } else if (c == QLatin1Char('%') && i + 2 < n) {
      const int high = HexDigitValue(text[i + 1].unicode());
      const int low = HexDigitValue(text[i + 2].unicode());
      if (high < 0 || low < 0) return std::nullopt;
      // "%2F" gives 2 * 16 + 15 = 47, the "/" character, then the loop skips both digits.
      decoded.append(QChar(static_cast<char16_t>(high * 16 + low)));
      i += 2;
    } else {
      decoded.append(c);
    }
  }
  return decoded;
}

}  // namespace quillon
