#include "browser/core/search_address.h"

#include "browser/core/browser_texts.h"

namespace quillon::browser {

bool IsSearchPlaceholder(const QString &searchBoxText) {
  return searchBoxText.compare(QLatin1String(kSearchPlaceholder), Qt::CaseInsensitive) == 0;
}

std::optional<QUrl> SearchAddress(const QString &siteHost, const QString &searchBoxText) {
  if (IsSearchPlaceholder(searchBoxText)) return std::nullopt;
  const QString words = searchBoxText.trimmed();
  // Only the characters with a meaning inside a query are encoded here; a
  // blank or a letter outside ASCII is encoded by QUrl as any typed address
  // would be, so a plain search reads the same in the address box.
  QString value;
  value.reserve(words.size());
  for (const QChar c : words) {
    switch (c.unicode()) {
      case '%':
        value += QLatin1String("%25");
        break;
      case '&':
        value += QLatin1String("%26");
        break;
      case '#':
        value += QLatin1String("%23");
        break;
      case '+':
        value += QLatin1String("%2B");
        break;
      default:
        value += c;
    }
  }
  return QUrl(siteHost + QLatin1String("/results?search_query=") + value, QUrl::TolerantMode);
}

}  // namespace quillon::browser
