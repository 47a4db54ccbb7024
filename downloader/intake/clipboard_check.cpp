#include "downloader/intake/clipboard_check.h"

namespace quillon {

bool ClipboardTextNamesVideoSite(const QString &text, const QString &videoSiteDomain) {
  if (text.size() < kClipboardMinLength || text.size() > kClipboardMaxLength) return false;
  // The domain must have at least one character after it.
  const qsizetype p = text.indexOf(videoSiteDomain);
  return p >= 0 && p + videoSiteDomain.size() < text.size();
}

ClipboardVerdict CheckClipboardText(const QString &clipboardText, const QString &seenText,
                                    const QString &videoSiteDomain) {
  ClipboardVerdict verdict;
  verdict.seenText = clipboardText;
  if (clipboardText == seenText) return verdict;
  if (!ClipboardTextNamesVideoSite(clipboardText, videoSiteDomain)) return verdict;
  verdict.openAddDialog = true;
  verdict.addressText = clipboardText;
  // Forgetting the text lets a later copy of the same address count again.
  verdict.seenText.clear();
  return verdict;
}

}  // namespace quillon
