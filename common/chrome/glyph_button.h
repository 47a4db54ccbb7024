#pragma once

#include "common/chrome/art.h"

class QRect;
class QString;

namespace quillon::chrome {

class PictureButton;
class SkinnedWindow;

// A title-area glyph (minimise, close) on window: its hover look while the
// pointer is over it, until the pointer reaches the bare background; its
// pressed look while a button is held on it; the plain look again on release.
// The caller connects PictureButton::clicked to the glyph's action. The button
// is owned by window.
PictureButton *AddGlyphButton(SkinnedWindow *window, const QRect &geometry, const Art &hover,
                              const Art &pressed, const QString &toolTip,
                              const Art &plain = Art());

}  // namespace quillon::chrome
