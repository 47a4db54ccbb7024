#include "browser/core/address_verdict.h"

#include "browser/core/browser_texts.h"

namespace quillon::browser {

bool IsVideoPageAddress(const QString &address) {
  static const QString marker = QStringLiteral("watch?v=");
  // The first occurrence is the one with most room after it.
  const qsizetype at = address.indexOf(marker, 0, Qt::CaseSensitive);
  return at >= 0 && at + marker.size() < address.size();
}

QString VerdictCaption(const QString &address) {
  return QLatin1String(IsVideoPageAddress(address) ? kUrlAvailable : kUrlNotAvailable);
}

}  // namespace quillon::browser
