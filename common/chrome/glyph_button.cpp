/*
 * Builds a PictureButton on a skinned window and ties its own signals to its looks, so a glyph
 * needs no WindowChrome: hover, press, release and a move over the window's bare background each
 * set one look.
 */
#include "common/chrome/glyph_button.h"

#include "common/chrome/picture_button.h"
#include "common/chrome/skinned_window.h"

namespace quillon::chrome {

PictureButton *AddGlyphButton(SkinnedWindow *window, const QRect &geometry, const Art &hover,
                              const Art &pressed, const QString &toolTip, const Art &plain) {
  using Look = PictureButton::Look;
  auto *button = new PictureButton(window, geometry, hover, pressed, plain);
  button->setToolTip(toolTip);
  QObject::connect(button, &PictureButton::hovered, button, [button] {
    // Only a plain glyph turns to hover, so moving with a button held keeps the pressed look until
    // release.
    if (button->look() == Look::Plain) button->setLook(Look::Hover);
  });
  QObject::connect(button, &PictureButton::pressed, button,
                   [button] { button->setLook(Look::Pressed); });
  QObject::connect(button, &PictureButton::released, button,
                   [button] { button->setLook(Look::Plain); });
  QObject::connect(window, &SkinnedWindow::backgroundHovered, button,
                   [button] { button->setLook(Look::Plain); });
  return button;
}

}  // namespace quillon::chrome
