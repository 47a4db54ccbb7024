#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace quillon::browser {

// True when the search box holds its placeholder, compared without regard to
// case and without trimming: " Youtube Video Search" is a search.
bool IsSearchPlaceholder(const QString &searchBoxText);

// The address a search for the text of the search box opens:
//   siteHost + "/results?search_query=" + the text without leading and
//   trailing white space.
// No address (nullopt) when the box holds its placeholder. An empty or blank
// box searches for nothing. The words are the one value of search_query:
// characters that would otherwise end it or change the address ("&", "#",
// "+", "%") are percent-encoded so that the site receives the words exactly
// as typed; the rest is left for the web engine's usual address encoding.
std::optional<QUrl> SearchAddress(const QString &siteHost, const QString &searchBoxText);

}  // namespace quillon::browser
