#pragma once

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QSizeF>

#include <functional>

class QByteArray;
class QPainter;
class QRectF;

// Pictures of the skinned windows. Every picture is a drawing (QPainter code or
// SVG) rendered when it is shown, so it stays crisp at any device pixel ratio.
namespace quillon::chrome {

// The see-through colour of every skin: pixels of exactly this colour in a
// window's background are neither drawn nor hit by the mouse.
inline constexpr QRgb kColourKey = 0xffff00ff;  // RGB(255,0,255)

// A drawing that can be painted into any rectangle. Copies share the drawing.
// A null Art paints nothing.
class Art {
 public:
  // Draws into the rectangle (0,0)-(size) of the painter's current coordinates.
  using Painter = std::function<void(QPainter &painter, const QSizeF &size)>;

  Art() = default;
  explicit Art(Painter painter);

  // An SVG document scaled to the target rectangle. Invalid SVG gives a null Art.
  static Art fromSvg(const QByteArray &svg);
  // A raster picture scaled (smoothly) to the target rectangle.
  static Art fromImage(const QImage &image);

  bool isNull() const { return !m_painter; }

  // Paints the drawing into target. The painter's state is restored afterwards.
  void paint(QPainter &painter, const QRectF &target) const;

  // The drawing on a transparent image of size * devicePixelRatio device
  // pixels, with that device pixel ratio set on the image.
  QImage render(const QSize &size, qreal devicePixelRatio = 1.0) const;

 private:
  Painter m_painter;
};

// A window skin at one device pixel per logical pixel: the drawing rendered on a
// transparent ground, then every pixel that is less than half covered becomes
// the colour key and every other pixel opaque. Anti-aliased edges of the drawing
// therefore never leave a magenta fringe, and pixels the drawing paints in the
// exact colour key stay see-through.
QImage KeyedSkin(const Art &art, const QSize &size);

// The part of a skin that is not the colour key: the region to give a window as
// its mask (see-through and click-through elsewhere).
QRegion ColourKeyRegion(const QImage &skin);

// Glyphs of the title area, drawn as lines of the given colour centred in size.
void PaintCloseGlyph(QPainter &painter, const QSizeF &size, const QColor &colour);
void PaintMinimiseGlyph(QPainter &painter, const QSizeF &size, const QColor &colour);
Art CloseGlyph(const QColor &colour);
Art MinimiseGlyph(const QColor &colour);

// A glyph with a round plate behind it, the usual hover and pressed looks of the
// glyphs: plate in plateColour, glyph in glyphColour.
Art CloseGlyphOnPlate(const QColor &plateColour, const QColor &glyphColour);
Art MinimiseGlyphOnPlate(const QColor &plateColour, const QColor &glyphColour);

}  // namespace quillon::chrome
