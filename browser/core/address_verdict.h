#pragma once

#include <QString>

namespace quillon::browser {

// True when `address` names a video page: "watch?v=" (case-sensitive) stands
// somewhere in it with at least one character after it. An address that ends
// with "watch?v=" is not a video page.
bool IsVideoPageAddress(const QString &address);

// The verdict label's caption for `address`: "URL is available" or
// "URL is not available".
QString VerdictCaption(const QString &address);

}  // namespace quillon::browser
