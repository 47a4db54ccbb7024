/*
 * These functions paint every skinned picture of the downloader with QPainter and wrap each
 * painter as an Art, a callable that is given a painter and a target size. Most pictures are
 * designed at a fixed logical size taken from the layout constants, and Scaled stretches them to
 * the size the Art is rendered at. The main background bakes in the plain look of each menu title,
 * glyph and toolbar button. The per-control pictures for each look are painted at the same places,
 * so they can cover the plain ones exactly. Dialog pieces draw at their target size without
 * scaling, AppIcon paints pixmaps at fixed sizes, and ToPixmap renders any Art into a pixmap.
 */
#include "downloader/app/ui/artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <array>
#include <functional>

#include "downloader/app/ui/main_layout.h"

namespace quillon::art {
namespace {

// The shared palette. kPanelEdge also serves as the one-pixel rim that SkinPanel leaves around
// each window face.
const QColor kInk{30, 43, 56};
const QColor kTitleTop{31, 60, 90};
const QColor kTitleBottom{47, 95, 138};
const QColor kPanel{236, 242, 248};
const QColor kPanelEdge{159, 182, 204};

const QColor kQuill{255, 204, 77};

// The product's mark, a quill, in a 24 by 24 box.
QPainterPath QuillPath() {
  // The quill is designed in a 24 by 24 box. It is placed at (12, 5) in the title bar and at (4,
  // 4) in the 32-unit application icon.
  QPainterPath quill;
  quill.moveTo(3, 21);
  quill.cubicTo(6, 10, 12, 3, 21, 1);
  quill.cubicTo(19, 10, 13, 17, 5, 19);
  quill.closeSubpath();
  return quill;
}

// A drawing designed at `designed` logical pixels, scaled to its target.
Art Scaled(QSize designed, std::function<void(QPainter &)> draw) {
  // Width and height are scaled separately. A drawing designed at 60 by 60 and rendered at 120 by
  // 90 is scaled by 2 and 1.5, so a target with other proportions stretches the picture.
  return Art([designed, draw = std::move(draw)](QPainter &p, const QSizeF &size) {
    p.scale(size.width() / designed.width(), size.height() / designed.height());
    draw(p);
  });
}

QFont UiFont(qreal pixelSize, bool bold = false) {
  // The pixel size is rounded and clamped to at least 1, so a request of 0.4 yields 1 pixel
  // instead of 0.
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qMax(1, qRound(pixelSize)));
  font.setBold(bold);
  return font;
}

// The outline of a window face; what it leaves uncovered is see-through.
void SkinPanel(QPainter &p, const QRectF &r, qreal radius) {
  // The whole rounded shape is filled with the edge colour. Callers then clip to a shape inset by
  // one pixel and fill the panel over it, which leaves a one-pixel rim.
  QPainterPath path;
  path.addRoundedRect(r, radius, radius);
  p.fillPath(path, kPanelEdge);
}

// --- toolbar icons, drawn in a 32 by 32 box ------------------------------

void IconCircle(QPainter &p, const QColor &c) {
  // The gradient centre sits up and left of the disc's centre (16, 16), so each icon gets a
  // lighter highlight in that corner.
  QRadialGradient g(QPointF(12, 10), 20);
  g.setColorAt(0, c.lighter(150));
  g.setColorAt(1, c);
  p.setPen(QPen(c.darker(140), 1.2));
  p.setBrush(g);
  p.drawEllipse(QRectF(2, 2, 28, 28));
}

void IconAdd(QPainter &p) {
  IconCircle(p, QColor(46, 160, 67));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(16, 9), QPointF(16, 23));
  p.drawLine(QPointF(9, 16), QPointF(23, 16));
}

void IconRemove(QPainter &p) {
  IconCircle(p, QColor(207, 52, 52));
  p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(10, 10), QPointF(22, 22));
  p.drawLine(QPointF(22, 10), QPointF(10, 22));
}

void IconConvert(QPainter &p) {
  IconCircle(p, QColor(230, 140, 30));
  p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt arc angles are in sixteenths of a degree. The two 150-degree arcs, starting at 30 and 210
  // degrees, leave two 30-degree gaps where the arrowheads are drawn.
  p.drawArc(QRectF(8, 8, 16, 16), 30 * 16, 150 * 16);
  p.drawArc(QRectF(8, 8, 16, 16), 210 * 16, 150 * 16);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF({QPointF(21, 4.5), QPointF(26, 11), QPointF(18.5, 11.5)}));
  p.drawPolygon(QPolygonF({QPointF(11, 27.5), QPointF(6, 21), QPointF(13.5, 20.5)}));
}

void IconSettings(QPainter &p) {
  IconCircle(p, QColor(92, 112, 135));
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  QPainterPath gear;
  const QPointF c(16, 16);
  // Eight teeth, one every 45 degrees, each a small rounded bar reaching from 5 to 11 units above
  // the centre. save and restore stop the rotations from adding up.
  for (int i = 0; i < 8; ++i) {
    p.save();
    p.translate(c);
    p.rotate(i * 45.0);
    p.drawRoundedRect(QRectF(-2.2, -11, 4.4, 6), 1, 1);
    p.restore();
  }
  // A white body disc is drawn over the teeth' inner ends, then a hole in the base colour.
  p.drawEllipse(c, 7.5, 7.5);
  p.setBrush(QColor(92, 112, 135));
  p.drawEllipse(c, 3, 3);
}

void IconHelp(QPainter &p) {
  IconCircle(p, QColor(40, 110, 200));
  p.setPen(Qt::white);
  p.setFont(UiFont(21, true));
  p.drawText(QRectF(2, 2, 28, 28), Qt::AlignCenter, QStringLiteral("?"));
}

void IconExit(QPainter &p) {
  IconCircle(p, QColor(150, 40, 60));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
  // The arc starts at 120 degrees and spans 300, ending at 60. That leaves a 60-degree gap centred
  // on the top, which the vertical stroke passes through.
  p.drawArc(QRectF(9, 9, 14, 14), 120 * 16, 300 * 16);
  p.drawLine(QPointF(16, 6.5), QPointF(16, 15));
}

// The toolbar's ground, in window coordinates.
QLinearGradient ToolbarStrip() {
  // The gradient is given in window coordinates, not button coordinates. This lets the background
  // and ToolbarGap, which shifts its painter by the button's origin, produce identical pixels.
  QLinearGradient strip(0, layout::kToolbarTop - 6, 0, layout::kToolbarTop + 68);
  strip.setColorAt(0, QColor(250, 252, 255));
  strip.setColorAt(1, QColor(222, 232, 243));
  return strip;
}

// Entry i of kToolbarFaces is drawn in layout::kToolbarButtons[i], so the two arrays share one
// order. kMenuCaptions pairs with kMenuTitles the same way.
struct ToolbarFace {
  const char *caption;
  void (*icon)(QPainter &);
};

const std::array<ToolbarFace, 6> kToolbarFaces{{
    {"Add", IconAdd},
    {"Remove", IconRemove},
    {"Converter", IconConvert},
    {"Setting", IconSettings},
    {"Help", IconHelp},
    {"Exit", IconExit},
}};

const std::array<const char *, 4> kMenuCaptions{{"File", "Tools", "Settings", "About"}};

// One toolbar button drawn at the origin of its own rectangle.
void DrawToolbarButton(QPainter &p, int index, Look look, QSize size) {
  // The tile is inset by 1.5 so its one-pixel pen falls on pixel centres. The plain look draws no
  // tile, so the icon sits directly on the toolbar strip.
  const QRectF tile(1.5, 1.5, size.width() - 3, size.height() - 3);
  if (look != Look::Plain) {
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    if (look == Look::Hover) {
      g.setColorAt(0, QColor(255, 255, 255));
      g.setColorAt(1, QColor(208, 226, 244));
    } else {
      g.setColorAt(0, QColor(178, 202, 228));
      g.setColorAt(1, QColor(214, 228, 242));
    }
    p.setPen(QPen(QColor(96, 140, 184), 1));
    p.setBrush(g);
    p.drawRoundedRect(tile, 7, 7);
  }
  // Pressed moves the icon and caption one pixel right and down. The icon is centred horizontally,
  // so a 60-wide button puts it at x = (60-32)/2 = 14, and the caption starts at y 40, just under
  // the 32-unit icon drawn from y 6.
  const qreal shift = look == Look::Pressed ? 1 : 0;
  p.save();
  p.translate((size.width() - 32) / 2.0 + shift, 6 + shift);
  kToolbarFaces[index].icon(p);
  p.restore();
  p.setPen(kInk);
  p.setFont(UiFont(11, look != Look::Plain));
  p.drawText(QRectF(shift, 40 + shift, size.width(), 18), Qt::AlignHCenter | Qt::AlignTop,
             QString::fromLatin1(kToolbarFaces[index].caption));
}

// Only hover and pressed add a rounded box. The plain look is just light text, which relies on the
// title bar gradient beneath it.
void DrawMenuTitle(QPainter &p, int index, Look look, QSize size) {
  const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
  if (look == Look::Hover) {
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawRoundedRect(r, 5, 5);
  } else if (look == Look::Pressed) {
    p.setPen(QPen(QColor(10, 25, 40), 1));
    p.setBrush(QColor(14, 34, 54));
    p.drawRoundedRect(r, 5, 5);
  }
  p.setPen(QColor(236, 244, 252));
  p.setFont(UiFont(12, look != Look::Plain));
  p.drawText(r, Qt::AlignCenter, QString::fromLatin1(kMenuCaptions[index]));
}

void DrawGlyphBox(QPainter &p, Look look, QSize size) {
  // The plain look draws no box, so only the white stroke shows over the title bar.
  if (look == Look::Plain) return;
  p.setPen(Qt::NoPen);
  p.setBrush(look == Look::Hover ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 90));
  p.drawRoundedRect(QRectF(0, 0, size.width(), size.height()), 4, 4);
}

void DrawMinimise(QPainter &p, Look look, QSize size) {
  DrawGlyphBox(p, look, size);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(5, size.height() - 5), QPointF(size.width() - 5, size.height() - 5));
}

void DrawClose(QPainter &p, Look look, QSize size) {
  DrawGlyphBox(p, look, size);
  p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
  const qreal m = 5;
  // The two strokes of the cross are inset 5 pixels vertically and 6 horizontally from the glyph's
  // edges.
  p.drawLine(QPointF(m + 1, m), QPointF(size.width() - m - 1, size.height() - m));
  p.drawLine(QPointF(size.width() - m - 1, m), QPointF(m + 1, size.height() - m));
}

// A browser window with an address bar, a pointer selecting the address.
void DrawAddressBarSketch(QPainter &p, const QRectF &area, const QColor &accent) {
  // A sketch of a browser window. The selection covers 70% of the address bar, the dark video
  // panel takes 55% of the width, and three grey text lines, 12 pixels apart, fill the space to
  // its right.
  p.setPen(QPen(QColor(120, 140, 160), 1.2));
  p.setBrush(Qt::white);
  p.drawRoundedRect(area, 5, 5);
  QRectF bar(area.left() + 8, area.top() + 8, area.width() - 16, 18);
  p.setBrush(QColor(240, 244, 248));
  p.drawRoundedRect(bar, 4, 4);
  QRectF selected(bar.left() + 6, bar.top() + 4, bar.width() * 0.7, bar.height() - 8);
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(selected);
  p.setPen(Qt::white);
  p.setFont(UiFont(9));
  p.drawText(selected.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("http://.../watch?v=..."));
  // the page below the bar
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(34, 34, 34));
  const QRectF video(area.left() + 14, bar.bottom() + 8, area.width() * 0.55,
                     area.bottom() - bar.bottom() - 16);
  p.drawRect(video);
  p.setBrush(QColor(230, 230, 230));
  const QPointF c = video.center();
  p.drawPolygon(QPolygonF({c + QPointF(-6, -8), c + QPointF(-6, 8), c + QPointF(8, 0)}));
  p.setBrush(QColor(214, 222, 230));
  for (int i = 0; i < 3; ++i)
    p.drawRect(
        QRectF(video.right() + 10, video.top() + i * 12, area.right() - video.right() - 24, 6));
}

}  // namespace

Art MainBackground() {
  using namespace layout;
  // Painted at the kMainWindow design size in this order: rim, clip to the inner shape, panel
  // fill, title gradient, mark and name, plain menu titles and glyphs, the 74-pixel toolbar strip
  // with a separator below it, the plain toolbar buttons, and the list frame. The clip keeps
  // everything after the rim inside the rounded outline.
  return Scaled(kMainWindow, [](QPainter &p) {
    const QRectF whole(0, 0, kMainWindow.width(), kMainWindow.height());
    SkinPanel(p, whole, kCornerRadius);
    QPainterPath inner;
    inner.addRoundedRect(whole.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1);
    p.setClipPath(inner);
    p.fillRect(whole, kPanel);
    QLinearGradient title(0, 0, 0, kTitleBar.height());
    title.setColorAt(0, kTitleTop);
    title.setColorAt(1, kTitleBottom);
    p.fillRect(QRectF(kTitleBar), title);
    // The product's mark and name.
    p.save();
    p.translate(12, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kQuill);
    p.drawPath(QuillPath());
    p.setPen(QPen(kQuill, 1.6, Qt::SolidLine, Qt::RoundCap));
    // A short stroke from the quill's base point (3, 21) out to (1, 23) forms its nib.
    p.drawLine(QPointF(3, 21), QPointF(1, 23));
    p.restore();
    p.setPen(Qt::white);
    p.setFont(UiFont(16, true));
    p.drawText(QRectF(40, 0, 90, kTitleBar.height()), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Quillon"));
    // Every drawing helper paints at its own origin, so each one is wrapped in a translate to its
    // layout position between save and restore.
    for (int i = 0; i < 4; ++i) {
      p.save();
      p.translate(kMenuTitles[i].topLeft());
      DrawMenuTitle(p, i, Look::Plain, kMenuTitles[i].size());
      p.restore();
    }
    p.save();
    p.translate(kMinimise.topLeft());
    DrawMinimise(p, Look::Plain, kMinimise.size());
    p.restore();
    p.save();
    p.translate(kClose.topLeft());
    DrawClose(p, Look::Plain, kClose.size());
    p.restore();
    p.fillRect(QRectF(0, kTitleBar.height(), kMainWindow.width(), 74), ToolbarStrip());
    p.setPen(QPen(kPanelEdge, 1));
    // The line sits at y = title height + 74.5, so a one-pixel pen fills exactly the pixel row
    // just under the strip.
    p.drawLine(QPointF(0, kTitleBar.height() + 74.5),
               QPointF(kMainWindow.width(), kTitleBar.height() + 74.5));
    for (int i = 0; i < 6; ++i) {
      p.save();
      p.translate(kToolbarButtons[i].topLeft());
      DrawToolbarButton(p, i, Look::Plain, kToolbarButtons[i].size());
      p.restore();
    }
    // List region.
    p.setPen(QPen(kPanelEdge, 1));
    p.setBrush(Qt::white);
    // Widened by half a pixel on each side, so the one-pixel frame lies just outside kListArea
    // instead of covering its edge pixels.
    p.drawRoundedRect(QRectF(kListArea).adjusted(-0.5, -0.5, 0.5, 0.5), 4, 4);
  });
}

Art ToolbarButton(int index, Look look) {
  // Only indices 0 to 5 have a face. Any other index gives a default-constructed Art, and
  // ToolbarGap and MenuTitle (0 to 3) do the same.
  if (index < 0 || index >= 6) return {};
  const QSize size = layout::kToolbarButtons[index].size();
  return Scaled(size, [=](QPainter &p) { DrawToolbarButton(p, index, look, size); });
}

Art ToolbarGap(int index) {
  if (index < 0 || index >= 6) return {};
  const QRect place = layout::kToolbarButtons[index];
  // Paints only the strip under one button position, with no button. The painter is shifted back
  // by the button's top-left corner, so the window-coordinate gradient matches the background at
  // that spot.
  return Scaled(place.size(), [place](QPainter &p) {
    p.translate(-place.topLeft());
    p.fillRect(QRectF(place), ToolbarStrip());
  });
}

Art MenuTitle(int index, Look look) {
  if (index < 0 || index >= 4) return {};
  const QSize size = layout::kMenuTitles[index].size();
  // Drawn on the title bar's colours so that the picture replaces the
  // background's title completely.
  return Scaled(size, [=](QPainter &p) {
    // The gradient runs from -top to titleHeight-top in local coordinates. Local y 0 therefore
    // gets the colour the title bar has at window y top, and the patch blends seamlessly.
    QLinearGradient title(0, -layout::kMenuTitles[index].top(), 0,
                          layout::kTitleBar.height() - layout::kMenuTitles[index].top());
    title.setColorAt(0, kTitleTop);
    title.setColorAt(1, kTitleBottom);
    p.fillRect(QRectF(0, 0, size.width(), size.height()), title);
    DrawMenuTitle(p, index, look, size);
  });
}

Art MinimiseGlyph(Look look) {
  const QSize size = layout::kMinimise.size();
  return Scaled(size, [=](QPainter &p) { DrawMinimise(p, look, size); });
}

Art CloseGlyph(Look look) {
  const QSize size = layout::kClose.size();
  return Scaled(size, [=](QPainter &p) { DrawClose(p, look, size); });
}

Art UrlHelpArea(bool hover) {
  const QSize size = layout::kUrlHelp.size();
  return Scaled(size, [=](QPainter &p) {
    // Hover changes the dashed border's colour and width, the fill, the sketch's accent and the
    // headline colour all at once.
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(QPen(hover ? QColor(40, 110, 200) : kPanelEdge, hover ? 1.6 : 1, Qt::DashLine));
    p.setBrush(hover ? QColor(240, 247, 255) : QColor(250, 252, 254));
    p.drawRoundedRect(r, 8, 8);
    DrawAddressBarSketch(p, QRectF(14, 12, size.width() - 28, 78),
                         hover ? QColor(40, 110, 200) : QColor(110, 150, 190));
    p.setPen(hover ? QColor(40, 110, 200) : kInk);
    p.setFont(UiFont(13, true));
    p.drawText(QRectF(0, 94, size.width(), 20), Qt::AlignCenter, QStringLiteral("Can't Find URL?"));
    p.setFont(UiFont(10));
    p.setPen(QColor(90, 105, 120));
    p.drawText(QRectF(0, 112, size.width(), 16), Qt::AlignCenter,
               QStringLiteral("Copy a video address to start"));
  });
}

Art UrlHelpPicture() {
  // kUrlHelpPicture is used directly as a size, not a rectangle taken from the layout.
  const QSize size = layout::kUrlHelpPicture;
  return Scaled(size, [=](QPainter &p) {
    p.fillRect(QRectF(0, 0, size.width(), size.height()), Qt::white);
    p.setPen(kInk);
    p.setFont(UiFont(16, true));
    p.drawText(QRectF(0, 10, size.width(), 26), Qt::AlignCenter,
               QStringLiteral("Where is the video's address?"));
    DrawAddressBarSketch(p, QRectF(30, 46, size.width() - 60, 130), QColor(40, 110, 200));
    // An arrow from the address bar down to the steps.
    p.setPen(QPen(QColor(230, 140, 30), 3, Qt::SolidLine, Qt::RoundCap));
    // The arrow shaft runs from y 70 to 190 and its head ends at 198. The step texts below start
    // at y 206, each 21 pixels under the previous one.
    p.drawLine(QPointF(120, 70), QPointF(120, 190));
    p.setBrush(QColor(230, 140, 30));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(112, 186), QPointF(128, 186), QPointF(120, 198)}));
    p.setPen(kInk);
    p.setFont(UiFont(12));
    const QStringList steps{
        QStringLiteral("1. Open the video's page in your web browser."),
        QStringLiteral("2. Click into the address bar at the top and select the address."),
        QStringLiteral("3. Copy it (Ctrl+C): Quillon opens Add New Download by itself."),
        QStringLiteral("   Or drag the address onto the drop zone."),
    };
    for (int i = 0; i < steps.size(); ++i)
      p.drawText(QRectF(30, 206 + i * 21, size.width() - 40, 20), Qt::AlignVCenter | Qt::AlignLeft,
                 steps[i]);
  });
}

Art DropZoneFace(bool busy) {
  const QSize size = layout::kDropZone;
  return Scaled(size, [=](QPainter &p) {
    const QRectF r(0, 0, size.width(), size.height());
    // A rim, then a face inset by one pixel: orange while busy and blue otherwise.
    SkinPanel(p, r, 8);
    QLinearGradient g(0, 0, 0, size.height());
    if (busy) {
      g.setColorAt(0, QColor(255, 196, 92));
      g.setColorAt(1, QColor(232, 128, 24));
    } else {
      g.setColorAt(0, QColor(96, 156, 214));
      g.setColorAt(1, QColor(36, 80, 122));
    }
    QPainterPath face;
    face.addRoundedRect(r.adjusted(1, 1, -1, -1), 7, 7);
    p.fillPath(face, g);
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A tray at the bottom and an arrow going into it.
    p.drawPolyline(QPolygonF({QPointF(8, 22), QPointF(8, 27), QPointF(26, 27), QPointF(26, 22)}));
    // When busy, the arrow's shaft starts at 15 instead of 8, while its head stays at 23, so the
    // arrow looks shorter.
    const qreal top = busy ? 15 : 8;
    p.drawLine(QPointF(17, top), QPointF(17, 23));
    p.drawPolyline(QPolygonF({QPointF(12.5, 18.5), QPointF(17, 23), QPointF(21.5, 18.5)}));
  });
}

QIcon AppIcon() {
  QIcon icon;
  // Each pixmap is painted with the 32-unit design scaled by side/32, for example 0.5 for 16. It
  // starts transparent, so the corners outside the rounded square stay clear, and the painter is
  // ended before the pixmap is added to the icon.
  for (int side : {16, 22, 24, 32, 48, 64, 128}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 32.0, side / 32.0);
    QLinearGradient g(0, 0, 0, 32);
    g.setColorAt(0, kTitleBottom.lighter(130));
    g.setColorAt(1, kTitleTop);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);
    p.setBrush(kQuill);
    p.drawPath(QuillPath().translated(4, 4));
    p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 27.5), QPointF(26, 27.5));
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

Art DialogBackground(const QString &caption) {
  // Not scaled: the 30-pixel title bar and the 12-pixel corner radius keep their size whatever the
  // dialog's size. The caption box starts at x 14 and ends 46 pixels before the right edge.
  return Art([caption](QPainter &p, const QSizeF &size) {
    const QRectF whole(0, 0, size.width(), size.height());
    SkinPanel(p, whole, 12);
    QPainterPath inner;
    inner.addRoundedRect(whole.adjusted(1, 1, -1, -1), 11, 11);
    p.setClipPath(inner);
    p.fillRect(whole, kPanel);
    QLinearGradient title(0, 0, 0, 30);
    title.setColorAt(0, kTitleTop);
    title.setColorAt(1, kTitleBottom);
    p.fillRect(QRectF(0, 0, size.width(), 30), title);
    p.setPen(Qt::white);
    p.setFont(UiFont(13, true));
    p.drawText(QRectF(14, 0, size.width() - 60, 30), Qt::AlignVCenter | Qt::AlignLeft, caption);
  });
}

Art DialogButton(const QString &caption, Look look) {
  return Art([caption, look](QPainter &p, const QSizeF &size) {
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    // The switch covers all three looks, and each one sets both gradient stops.
    switch (look) {
      case Look::Plain:
        g.setColorAt(0, QColor(86, 138, 190));
        g.setColorAt(1, QColor(42, 88, 134));
        break;
      case Look::Hover:
        g.setColorAt(0, QColor(118, 170, 222));
        g.setColorAt(1, QColor(60, 112, 164));
        break;
      case Look::Pressed:
        g.setColorAt(0, QColor(32, 70, 110));
        g.setColorAt(1, QColor(60, 104, 150));
        break;
    }
    p.setPen(QPen(QColor(24, 52, 82), 1));
    p.setBrush(g);
    p.drawRoundedRect(r, 6, 6);
    p.setPen(Qt::white);
    p.setFont(UiFont(13, true));
    // Pressed moves the caption one pixel right and down, as the toolbar buttons do.
    const qreal shift = look == Look::Pressed ? 1 : 0;
    p.drawText(r.translated(shift, shift), Qt::AlignCenter, caption);
  });
}

Art BrowseButton(Look look) {
  return Art([look](QPainter &p, const QSizeF &size) {
    const QRectF r(0.5, 0.5, size.width() - 1, size.height() - 1);
    p.setPen(QPen(QColor(96, 140, 184), 1));
    p.setBrush(look == Look::Pressed ? QColor(190, 210, 232)
               : look == Look::Hover ? QColor(255, 255, 255)
                                     : QColor(226, 236, 246));
    p.drawRoundedRect(r, 4, 4);
    // A folder.
    const qreal s = look == Look::Pressed ? 1 : 0;
    p.setPen(QPen(QColor(176, 124, 20), 1));
    p.setBrush(QColor(255, 204, 77));
    const QRectF body(size.width() / 2.0 - 9 + s, size.height() / 2.0 - 5 + s, 18, 12);
    p.drawRoundedRect(body, 1.5, 1.5);
    p.drawRect(QRectF(body.left(), body.top() - 3, 7, 3));
  });
}

}  // namespace quillon::art

namespace quillon::art {

QPixmap ToPixmap(const Art &art, QSize size, qreal dpr) {
  // A device pixel ratio of zero or less is replaced by 1.0 before the Art is rendered into the
  // image that becomes the pixmap.
  return QPixmap::fromImage(art.render(size, dpr > 0 ? dpr : 1.0));
}

}  // namespace quillon::art
