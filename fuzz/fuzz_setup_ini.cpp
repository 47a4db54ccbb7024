// setup.ini as found on disk: any bytes. No crash, and the dialog's positions
// are always -1, 0 or 1.
#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "downloader/app/setup_ini.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
  const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  (void)quillon::ReadSetupIniFields(content);
  (void)quillon::ReadStartupSettings(content);
  const quillon::SetupPositions positions = quillon::ReadSetupPositions(content);
  for (const int position : {positions.afterDownload, positions.dropZone}) {
    if (position < -1 || position > 1) std::abort();
  }
  return 0;
}
