/*
 * Implements chrome::Art, a painter callback drawn into a target rectangle at any size, and builds
 * Art from SVG, images and glyph drawings. paint moves the origin to the target's corner so each
 * callback draws in 0..size coordinates; render paints into a transparent image sized for a device
 * pixel ratio. KeyedSkin turns an Art into an opaque image with kColourKey where it is mostly
 * transparent, and ColourKeyRegion turns that image into the region of pixels not matching the
 * key.
 */
#include "common/chrome/art.h"

#include <QBitmap>
#include <QByteArray>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <memory>

namespace quillon::chrome {

Art::Art(Painter painter) : m_painter(std::move(painter)) {}

Art Art::fromSvg(const QByteArray &svg) {
  // Shared so that every copy of the Art draws with one renderer, parsed once.
  auto renderer = std::make_shared<QSvgRenderer>(svg);
  // An invalid SVG, like a null image below, gives an empty Art, which paint skips.
  if (!renderer->isValid()) return {};
  return Art([renderer](QPainter &painter, const QSizeF &size) {
    renderer->render(&painter, QRectF(QPointF(0, 0), size));
  });
}

Art Art::fromImage(const QImage &image) {
  if (image.isNull()) return {};
  return Art([image](QPainter &painter, const QSizeF &size) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
  });
}

void Art::paint(QPainter &painter, const QRectF &target) const {
  if (!m_painter || target.isEmpty()) return;
  // Saved and restored so the translation and any pen, brush or clip a callback sets never reach
  // the caller's painter.
  painter.save();
  painter.translate(target.topLeft());
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  m_painter(painter, target.size());
  painter.restore();
}

QImage Art::render(const QSize &size, qreal devicePixelRatio) const {
  // Size is in logical units: 100 by 40 at ratio 1.5 makes a 150 by 60 image that paint still sees
  // as 100 by 40.
  const QSize pixels = (QSizeF(size) * devicePixelRatio).toSize();
  QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

QImage KeyedSkin(const Art &art, const QSize &size) {
  QImage image = art.render(size, 1.0).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = line[x];
      // Alpha below 128 becomes the key and anything else is made fully opaque, so an antialiased
      // edge pixel at 127 drops out and one at 128 stays.
      line[x] = qAlpha(pixel) < 128 ? kColourKey : (pixel | 0xff000000u);
    }
  }
  return image.convertToFormat(QImage::Format_RGB32);
}

QRegion ColourKeyRegion(const QImage &skin) {
  // The bitmap's set pixels (color1) are the ones that do not match the key.
  const QImage mask = skin.createMaskFromColor(kColourKey, Qt::MaskInColor);
  return QRegion(QBitmap::fromImage(mask));
}

namespace {

QRectF glyphBox(const QSizeF &size) {
  // A centred square 42% of the shorter side: a 24 by 20 button gives side 8.4 at (7.8, 5.8).
  const qreal side = std::min(size.width(), size.height()) * 0.42;
  return QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side);
}

QPen glyphPen(const QSizeF &size, const QColor &colour) {
  // One ninth of the shorter side, at least 1.5: 20 gives about 2.22, 12 gives 1.5.
  const qreal width = std::max<qreal>(1.5, std::min(size.width(), size.height()) / 9.0);
  return QPen(colour, width, Qt::SolidLine, Qt::RoundCap);
}

void paintPlate(QPainter &painter, const QSizeF &size, const QColor &colour) {
  const qreal side = std::min(size.width(), size.height()) - 2;
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QRectF((size.width() - side) / 2, (size.height() - side) / 2, side, side));
}

}  // namespace

void PaintCloseGlyph(QPainter &painter, const QSizeF &size, const QColor &colour) {
  const QRectF box = glyphBox(size);
  painter.setPen(glyphPen(size, colour));
  painter.drawLine(box.topLeft(), box.bottomRight());
  painter.drawLine(box.topRight(), box.bottomLeft());
}

void PaintMinimiseGlyph(QPainter &painter, const QSizeF &size, const QColor &colour) {
  const QRectF box = glyphBox(size);
  painter.setPen(glyphPen(size, colour));
  painter.drawLine(QPointF(box.left(), box.bottom()), QPointF(box.right(), box.bottom()));
}

Art CloseGlyph(const QColor &colour) {
  return Art([colour](QPainter &p, const QSizeF &s) { PaintCloseGlyph(p, s, colour); });
}

Art MinimiseGlyph(const QColor &colour) {
  return Art([colour](QPainter &p, const QSizeF &s) { PaintMinimiseGlyph(p, s, colour); });
}

Art CloseGlyphOnPlate(const QColor &plateColour, const QColor &glyphColour) {
  return Art([=](QPainter &p, const QSizeF &s) {
    paintPlate(p, s, plateColour);
    PaintCloseGlyph(p, s, glyphColour);
  });
}

Art MinimiseGlyphOnPlate(const QColor &plateColour, const QColor &glyphColour) {
  return Art([=](QPainter &p, const QSizeF &s) {
    paintPlate(p, s, plateColour);
    PaintMinimiseGlyph(p, s, glyphColour);
  });
}

}  // namespace quillon::chrome
