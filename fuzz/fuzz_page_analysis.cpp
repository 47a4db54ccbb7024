// Page text from the network: the fast stream-map search must never crash and
// must choose exactly what the literal search chooses.
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "downloader/analysis/stream_map.h"
#include "tests/core/reference_stream_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  const QString page =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const quillon::StreamChoice fast = quillon::AnalysePageText(page);
  // The literal search is slow; compare on pages of a size it handles quickly.
  if (page.size() <= 20000) {
    const quillon::StreamChoice literal = quillon::testing::ReferenceAnalysePageText(page);
    if (fast.markerFound != literal.markerFound || fast.found != literal.found ||
        fast.itag != literal.itag || fast.streamAddress != literal.streamAddress ||
        fast.itagEntries != literal.itagEntries) {
      std::fprintf(stderr, "the fast search differs from the literal one\n");
      std::abort();
    }
  }
  return 0;
}
