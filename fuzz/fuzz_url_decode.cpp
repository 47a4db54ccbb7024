// UrlDecode on any text: no crash, never longer than its input, and a text
// without "%" or "+" decodes to itself.
#include <QString>

#include <cstdint>
#include <cstdlib>

#include "downloader/analysis/url_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const std::optional<QString> decoded = quillon::UrlDecode(text);
  if (decoded) {
    if (decoded->size() > text.size()) std::abort();
    if (!text.contains(QLatin1Char('%')) && !text.contains(QLatin1Char('+')) && *decoded != text)
      std::abort();
  } else if (text.size() < quillon::kUrlDecodeLimit && !text.contains(QLatin1Char('%'))) {
    std::abort();  // only a broken "%" or the length makes it fail
  }
  return 0;
}
