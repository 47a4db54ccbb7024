#include "downloader/analysis/verification_marker.h"

namespace quillon {

bool HasVerificationMarker(const QString &address) {
  const QLatin1String marker(kVerificationMarker);
  // The marker counts only with at least one character after it.
  const qsizetype p = address.indexOf(marker);
  return p >= 0 && p + marker.size() < address.size();
}

QString VerifyMessageText() {
  return QStringLiteral(
      "You have not verified YouTube Code yet.\r\nPlease Add new download AFTER verified.");
}

}  // namespace quillon
