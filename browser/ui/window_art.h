#pragma once

#include <QPixmap>

// The browser's pictures, drawn in code. The background uses RGB(255,0,255)
// for every pixel that must be see-through; no other picture uses it.
namespace quillon::browser {

QPixmap BrowserBackground();
QPixmap MinimizeGlyph(bool hovered);
QPixmap CloseGlyph(bool hovered);
QPixmap DownloadIcon();
QPixmap ExitIcon();

}  // namespace quillon::browser
