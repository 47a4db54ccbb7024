// The encoder's console output, piece by piece: the first four bytes give the
// duration known before the piece, the rest is the piece. No crash, and a
// share shown is always 0..100.
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "downloader/conversion/conversion_progress.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  qint32 duration = 0;
  if (size >= sizeof duration) {
    std::memcpy(&duration, data, sizeof duration);
    data += sizeof duration;
    size -= sizeof duration;
  }
  const QString piece =
      QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  const quillon::ConversionProgress progress = quillon::HandleEncoderOutput(piece, duration);
  if (progress.percent && (*progress.percent < 0 || *progress.percent > 100)) std::abort();
  if (duration != 0 && progress.encodeDuration != duration)
    std::abort();  // a known duration is never read again
  return 0;
}
