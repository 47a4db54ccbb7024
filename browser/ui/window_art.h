#pragma once

#include "common/chrome/art.h"

#include <QPixmap>

// The browser's pictures, drawn in code.
namespace quillon::browser {

// The window's skin: everything outside its rounded body is left undrawn and
// so becomes the see-through colour (see chrome::KeyedSkin).
chrome::Art BrowserBackground();
chrome::Art MinimizeGlyph(bool hovered);
chrome::Art CloseGlyph(bool hovered);
QPixmap DownloadIcon();
QPixmap ExitIcon();

}  // namespace quillon::browser
