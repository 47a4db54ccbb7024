#pragma once

#include <QString>

// The clipboard watcher's check, without the timer and the clipboard: every
// 500 ms the main window reads the clipboard's plain text and asks this
// function what to do with it.
namespace quillon {

inline constexpr int kClipboardMinLength = 8;
inline constexpr int kClipboardMaxLength = 300;

struct ClipboardVerdict {
  bool openAddDialog = false;  // show and activate the Add dialog ...
  QString addressText;         // ... with this text in its address box
  QString seenText;            // what `txtMessage` holds afterwards
};

// clipboardText: the text just read; seenText: what `txtMessage` held before.
// When the text differs from seenText, is 8 to 300 characters long and holds
// videoSiteDomain (case-sensitive) with at least one character after it, the
// verdict opens the Add dialog with the whole text and empties seenText.
// Otherwise seenText becomes clipboardText and nothing opens.
ClipboardVerdict CheckClipboardText(const QString &clipboardText, const QString &seenText,
                                    const QString &videoSiteDomain);

// The domain test alone (length bounds and the domain with a character after it).
bool ClipboardTextNamesVideoSite(const QString &text, const QString &videoSiteDomain);

}  // namespace quillon
