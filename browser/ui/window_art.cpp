/*
 * Draws the browser's pictures in code. The skin and the two title-bar glyphs come back as
 * chrome::Art callbacks drawn at whatever size they are later given, while the two icons are
 * painted once into transparent square pixmaps. The skin places its frames from the layout
 * constants, so a rectangle moved in the layout moves its painted frame too. Both glyphs start
 * with paintGlyphPlate, which leaves the painter holding the white pen their strokes then use.
 */
#include "browser/ui/window_art.h"

#include "browser/core/browser_texts.h"
#include "browser/ui/browser_layout.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace quillon::browser {
namespace {

constexpr int kIconSide = 64;

QPixmap blankIcon(int width, int height) {
  // A new QPixmap's content is undefined; the fill keeps each icon's unpainted corners
  // see-through.
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::transparent);
  return pixmap;
}

// A glyph's plate: faint when plain, in the glyph's colour under the pointer.
void paintGlyphPlate(QPainter &p, const QSizeF &size, bool hovered, QColor hoverColour) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(hovered ? hoverColour : QColor(255, 255, 255, 28));
  p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
}

}  // namespace

chrome::Art BrowserBackground() {
  return chrome::Art([](QPainter &p, const QSizeF &size) {
    using namespace layout;
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(QPointF(0, 0), size), kCornerRadius, kCornerRadius);
    QLinearGradient skin(0, 0, 0, size.height());
    skin.setColorAt(0.0, QColor(0xe4, 0xeb, 0xf2));
    skin.setColorAt(1.0, QColor(0xb9, 0xc8, 0xd8));
    p.fillPath(body, skin);
    // Clipping to the body rounds the title bar's top corners like the window's; save and restore
    // keep that clip off everything drawn afterwards.
    p.save();
    p.setClipPath(body);
    QLinearGradient titleFill(0, 0, 0, kTitleBarHeight);
    titleFill.setColorAt(0.0, QColor(0x2f, 0x58, 0x8c));
    titleFill.setColorAt(1.0, QColor(0x1b, 0x37, 0x5c));
    p.fillRect(QRectF(0, 0, size.width(), kTitleBarHeight), titleFill);
    p.restore();

    // Title bar: the product's mark and the window's name.
    const QRectF mark(14, 9, 22, 22);
    QLinearGradient markFill(mark.topLeft(), mark.bottomRight());
    markFill.setColorAt(0, QColor(0xff, 0xb3, 0x47));
    markFill.setColorAt(1, QColor(0xe0, 0x6a, 0x1b));
    p.setPen(Qt::NoPen);
    p.setBrush(markFill);
    p.drawEllipse(mark);
    QPainterPath play;
    // The triangle sits inside the 22-pixel mark: with the mark at (14, 9) its points are (22.5,
    // 14.5), (31, 20) and (22.5, 25.5).
    play.moveTo(mark.left() + 8.5, mark.top() + 5.5);
    play.lineTo(mark.left() + 17, mark.center().y());
    play.lineTo(mark.left() + 8.5, mark.bottom() - 5.5);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);

    QFont titleFont = p.font();
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    p.setFont(titleFont);
    p.setPen(QColor(0xf2, 0xf6, 0xfa));
    // Starts at x 44, clear of the mark's right edge at 36; the full bar height lets AlignVCenter
    // centre the text in it.
    p.drawText(QRectF(44, 0, 400, kTitleBarHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QLatin1String(kWindowTitle));

    // The caption of the address row, and the frame of the page.
    QFont captionFont = p.font();
    captionFont.setPointSize(9);
    p.setFont(captionFont);
    p.setPen(QColor(0x1d, 0x3a, 0x60));
    p.drawText(QRectF(kAddressCaption), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("Address "));
    p.setPen(QPen(QColor(0x7d, 0x93, 0xab), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(kWebView).adjusted(-2.5, -2.5, 2.5, 2.5), 3, 3);

    // Bottom bar behind the search box and the buttons.
    const QRectF bar(10, kSearchButton.top() - 8, size.width() - 20, kSearchButton.height() + 16);
    QLinearGradient barFill(bar.topLeft(), bar.bottomLeft());
    barFill.setColorAt(0, QColor(0xa9, 0xbb, 0xcf));
    barFill.setColorAt(1, QColor(0x92, 0xa7, 0xbe));
    p.setPen(Qt::NoPen);
    p.setBrush(barFill);
    p.drawRoundedRect(bar, 8, 8);
  });
}

chrome::Art MinimizeGlyph(bool hovered) {
  return chrome::Art([hovered](QPainter &p, const QSizeF &size) {
    paintGlyphPlate(p, size, hovered, QColor(0x5b, 0x93, 0xd0));
    // On a 30 by 24 glyph this bar runs from (9, 17) to (21, 17).
    const qreal y = size.height() - 7;
    p.drawLine(QPointF(9, y), QPointF(size.width() - 9, y));
  });
}

chrome::Art CloseGlyph(bool hovered) {
  return chrome::Art([hovered](QPainter &p, const QSizeF &size) {
    paintGlyphPlate(p, size, hovered, QColor(0xd9, 0x3b, 0x3b));
    const QPointF c(size.width() / 2.0, size.height() / 2.0);
    const qreal r = 5;
    p.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    p.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
  });
}

QPixmap DownloadIcon() {
  QPixmap pixmap = blankIcon(kIconSide, kIconSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x8f, 0xe3, 0x88));
  QPainterPath arrow;
  // A shaft 16 wide from y 6 to 28, then a head from x 12 to 52 that narrows to its tip at (32,
  // 48).
  arrow.moveTo(24, 6);
  arrow.lineTo(40, 6);
  arrow.lineTo(40, 28);
  arrow.lineTo(52, 28);
  arrow.lineTo(32, 48);
  arrow.lineTo(12, 28);
  arrow.lineTo(24, 28);
  arrow.closeSubpath();
  p.drawPath(arrow);
  p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  QPainterPath tray;
  tray.moveTo(8, 44);
  tray.lineTo(8, 58);
  tray.lineTo(56, 58);
  tray.lineTo(56, 44);
  p.drawPath(tray);
  return pixmap;
}

QPixmap ExitIcon() {
  QPixmap pixmap = blankIcon(kIconSide, kIconSide);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xff, 0xb0, 0xa8), 7, Qt::SolidLine, Qt::RoundCap));
  // Angles are in sixteenths of a degree: starting at 125° and sweeping 290° ends at 55°, leaving
  // a 70° gap at the top that the line from (32, 6) to (32, 30) fills.
  p.drawArc(QRectF(10, 12, 44, 44), 125 * 16, 290 * 16);
  p.drawLine(QPointF(32, 6), QPointF(32, 30));
  return pixmap;
}

}  // namespace quillon::browser
