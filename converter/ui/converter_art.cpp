/*
 * Paints the converter window's pictures with QPainter and gives the fixed window rectangles where
 * each one sits, so that the art and the layout agree. BackgroundArt paints the whole window with
 * every button, menu title and the close glyph in their plain look. The other Art functions wrap
 * painters for a single piece in chrome::Art callbacks; these draw hover, pressed or state
 * pictures with their origin at the piece's top-left. Callers therefore translate to the piece's
 * rectangle first, as BackgroundArt does with save, translate and restore.
 */
#include "converter/ui/converter_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace quillon::converter {
namespace {

using Look = chrome::PictureButton::Look;

// Height of the strip the program name is centred in.
constexpr int kTitleHeight = 32;
// Window coordinates, used only by BackgroundArt; the toolbar buttons from ToolbarButtonRect lie
// inside this band.
constexpr QRect kToolbarBand{6, 36, 468, 92};
// The loaded, wait and settings rectangles below all lie inside this area (x 8 to 472, y 134 to
// 318).
constexpr QRect kWorkArea{8, 134, 464, 184};

// Indexed like the toolbar buttons; paintToolbarIcon draws the icons in the same order.
const char *const kToolbarCaptions[kToolbarButtons] = {"Add",      "Remove", "Convert",
                                                       "Settings", "Help",   "Exit"};
const char *const kMenuCaptions[kMenuTitles] = {"File", "Convert", "Settings", "About"};

QFont uiFont(qreal pixelSize, bool bold = false) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(qRound(pixelSize));
  font.setBold(bold);
  return font;
}

// A strip of film, the product's sign: a rounded frame with sprocket holes.
void paintFilm(QPainter &p, const QRectF &box, const QColor &frame, const QColor &picture) {
  // Corner radius is 12% of the width, and the hole side is one ninth of the height.
  p.setPen(Qt::NoPen);
  p.setBrush(frame);
  p.drawRoundedRect(box, box.width() * 0.12, box.width() * 0.12);
  const qreal hole = box.height() / 9;
  p.setBrush(picture.lighter(170));
  // Holes sit at top + hole × 1, 3, 5 and 7, so the last ends one hole above the bottom; one
  // column is inset 0.6 holes from each side.
  for (int i = 0; i < 4; ++i) {
    const qreal y = box.top() + hole * (1 + 2 * i);
    p.drawRect(QRectF(box.left() + hole * 0.6, y, hole, hole));
    p.drawRect(QRectF(box.right() - hole * 1.6, y, hole, hole));
  }
  p.setBrush(picture);
  // The picture is inset 2.3 holes at each side, clear of the hole columns, and one hole at top
  // and bottom.
  p.drawRect(box.adjusted(hole * 2.3, hole, -hole * 2.3, -hole));
}

// A white-ringed disc with a minus bar; plus adds the upright bar. Each arm is half the radius.
void paintBadge(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour, bool plus) {
  p.setPen(QPen(Qt::white, radius * 0.25));
  p.setBrush(colour);
  p.drawEllipse(centre, radius, radius);
  p.setPen(QPen(Qt::white, radius * 0.32, Qt::SolidLine, Qt::RoundCap));
  const qreal arm = radius * 0.5;
  p.drawLine(centre - QPointF(arm, 0), centre + QPointF(arm, 0));
  if (plus) p.drawLine(centre - QPointF(0, arm), centre + QPointF(0, arm));
}

// drawArc counts in sixteenths of a degree, anticlockwise from three o'clock, and the sweep here
// is always 150 degrees. The tip is the arc's end point; its y is subtracted because screen y
// grows downward. along is the derivative of (cos, −sin), the direction of anticlockwise travel,
// and across points outward. The triangle's point lies h ahead of the tip, with its base across
// the tip, h being 1.4 pen widths.
void paintArrowArc(QPainter &p, const QRectF &box, int startDegrees, const QColor &colour) {
  const qreal width = box.width() * 0.13;
  p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawArc(box, startDegrees * 16, 150 * 16);
  // The head at the end of the arc.
  const qreal end = qDegreesToRadians(qreal(startDegrees + 150));
  const QPointF tip(box.center().x() + box.width() / 2 * qCos(end),
                    box.center().y() - box.height() / 2 * qSin(end));
  const QPointF along(-qSin(end), -qCos(end));  // direction of travel
  const QPointF across(qCos(end), -qSin(end));
  const qreal h = width * 1.4;
  QPainterPath head;
  head.moveTo(tip + along * h);
  head.lineTo(tip + across * h);
  head.lineTo(tip - across * h);
  head.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(head);
}

// Eight teeth reach from 1.05 to 0.55 radii above the centre, each turned 45 degrees from the
// last. The 0.78-radius body covers their inner ends, and save and restore undo the translation
// and turns.
void paintGear(QPainter &p, const QPointF &centre, qreal radius, const QColor &colour) {
  p.save();
  p.translate(centre);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  for (int i = 0; i < 8; ++i) {
    p.drawRoundedRect(QRectF(-radius * 0.2, -radius * 1.05, radius * 0.4, radius * 0.5), 1.5, 1.5);
    p.rotate(45);
  }
  p.drawEllipse(QPointF(0, 0), radius * 0.78, radius * 0.78);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(0, 0), radius * 0.32, radius * 0.32);
  p.restore();
}

// The icon of toolbar command index, in a 40x40 box.
void paintToolbarIcon(QPainter &p, int index, const QRectF &box) {
  const QPointF c = box.center();
  switch (index) {
    case 0:
      // The film is shrunk more at the right and bottom to leave room for the badge centred 9
      // pixels in from the bottom-right corner.
      paintFilm(p, box.adjusted(4, 3, -8, -5), QColor(52, 62, 84), QColor(96, 160, 220));
      paintBadge(p, box.bottomRight() - QPointF(9, 9), 9, QColor(46, 160, 67), true);
      break;
    case 1:
      paintFilm(p, box.adjusted(4, 3, -8, -5), QColor(52, 62, 84), QColor(96, 160, 220));
      paintBadge(p, box.bottomRight() - QPointF(9, 9), 9, QColor(214, 54, 56), false);
      break;
    case 2: {
      // Two 150-degree arcs started 180 degrees apart leave two equal gaps, each closed by an
      // arrow head.
      const QRectF ring = box.adjusted(5, 5, -5, -5);
      paintArrowArc(p, ring, 20, QColor(235, 130, 20));
      paintArrowArc(p, ring, 200, QColor(40, 120, 210));
      break;
    }
    case 3:
      paintGear(p, c, 15, QColor(80, 96, 120));
      break;
    case 4:
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 120, 210));
      p.drawEllipse(c, 17, 17);
      p.setPen(Qt::white);
      p.setFont(uiFont(24, true));
      p.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
      break;
    case 5: {
      const QColor red(214, 54, 56);
      p.setPen(QPen(red, 4.5, Qt::SolidLine, Qt::RoundCap));
      p.setBrush(Qt::NoBrush);
      const QRectF ring(c.x() - 14, c.y() - 13, 28, 28);
      // Starting at 120 degrees and sweeping 300 leaves the gap between 60 and 120 degrees at the
      // top, where the upright line is drawn.
      p.drawArc(ring, 120 * 16, 300 * 16);
      p.drawLine(QPointF(c.x(), c.y() - 17), QPointF(c.x(), c.y() - 2));
      break;
    }
    // Indexes without a case draw no icon.
    default:
      break;
  }
}

// A toolbar button in a rectangle of its own size (origin at its top-left).
void paintToolbarButton(QPainter &p, int index, const QSizeF &size, Look look) {
  const QRectF whole(QPointF(0, 0), size);
  // The plain look draws no plate, so the toolbar band shows through; hover gets a light gradient
  // plate, and pressed a darker one.
  if (look != Look::Plain) {
    const bool pressed = look == Look::Pressed;
    QLinearGradient plate(0, 0, 0, size.height());
    plate.setColorAt(0, pressed ? QColor(176, 196, 222) : QColor(255, 255, 255));
    plate.setColorAt(1, pressed ? QColor(204, 218, 236) : QColor(222, 233, 247));
    p.setPen(QPen(pressed ? QColor(78, 110, 160) : QColor(120, 156, 204), 1));
    p.setBrush(plate);
    // The half-pixel inset keeps the one-pixel border on whole pixels.
    p.drawRoundedRect(whole.adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
  }
  // A pressed button moves its icon and caption one pixel right and down.
  const QPointF shift = look == Look::Pressed ? QPointF(1, 1) : QPointF(0, 0);
  // In the 84-pixel-high button the 40×40 icon starts 8 pixels down, centred across, and the
  // caption fills y 54 to 76.
  const QRectF icon(QPointF((size.width() - 40) / 2, 8) + shift, QSizeF(40, 40));
  paintToolbarIcon(p, index, icon);
  p.setPen(QColor(30, 42, 64));
  p.setFont(uiFont(12, look != Look::Plain));
  p.drawText(QRectF(QPointF(0, 54) + shift, QSizeF(size.width(), 22)), Qt::AlignCenter,
             QString::fromLatin1(kToolbarCaptions[index]));
}

// Pressed gets a dark plate and hover a lighter one; the text turns white only on hover.
void paintMenuTitle(QPainter &p, int index, const QSizeF &size, Look look) {
  const QRectF whole(QPointF(0, 0), size);
  if (look != Look::Plain) {
    p.setPen(Qt::NoPen);
    p.setBrush(look == Look::Pressed ? QColor(12, 20, 36) : QColor(70, 98, 146));
    p.drawRoundedRect(whole, 4, 4);
  }
  p.setPen(look == Look::Hover ? QColor(255, 255, 255) : QColor(214, 226, 244));
  p.setFont(uiFont(13));
  p.drawText(whole, Qt::AlignCenter, QString::fromLatin1(kMenuCaptions[index]));
}

void paintStatusPicture(QPainter &p, const QSizeF &size, bool waiting) {
  const QRectF whole(QPointF(0, 0), size);
  p.setPen(QPen(QColor(74, 96, 134), 1.5, Qt::DashLine));
  p.setBrush(QColor(30, 44, 72));
  p.drawRoundedRect(whole.adjusted(1, 1, -1, -1), 10, 10);
  // The 72×64 film starts 24 pixels in and is centred vertically.
  const QRectF film(24, (size.height() - 64) / 2, 72, 64);
  paintFilm(p, film, QColor(20, 26, 40), QColor(96, 160, 220));
  // Waiting shows the two arrow arcs beside the film; otherwise a green tick is drawn there.
  if (waiting) {
    const QRectF ring(film.right() + 18, film.top() + 8, 48, 48);
    paintArrowArc(p, ring, 20, QColor(255, 160, 60));
    paintArrowArc(p, ring, 200, QColor(120, 180, 255));
  } else {
    p.setPen(QPen(QColor(90, 210, 110), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(film.right() + 20, film.center().y());
    tick.lineTo(film.right() + 34, film.center().y() + 14);
    tick.lineTo(film.right() + 62, film.center().y() - 16);
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
  // film.right() is 96, so the text column runs from x 180 to 12 pixels short of the right edge.
  const QRectF text(film.right() + 84, 0, size.width() - film.right() - 96, size.height());
  p.setPen(Qt::white);
  p.setFont(uiFont(15, true));
  // The first line ends at the bottom of a box that reaches to height/2 + 4, and the second starts
  // at that same y, so the two meet there.
  p.drawText(text.adjusted(0, 0, 0, -size.height() / 2 + 4), Qt::AlignLeft | Qt::AlignBottom,
             waiting ? QStringLiteral("Converting...") : QStringLiteral("Ready to convert"));
  p.setPen(QColor(176, 196, 226));
  p.setFont(uiFont(12));
  p.drawText(text.adjusted(0, size.height() / 2 + 4, 0, 0), Qt::AlignLeft | Qt::AlignTop,
             waiting ? QStringLiteral("Please wait") : QStringLiteral("Press Convert to start"));
}

}  // namespace

// Six 72-pixel buttons at a step of 76 leave 4-pixel gaps; index 0 starts at x 12 and index 5 ends
// at 464.
QRect ToolbarButtonRect(int index) {
  return QRect(12 + 76 * index, 40, 72, 84);
}

// Hand-placed positions; index is not checked and must be 0 to kMenuTitles − 1.
QRect MenuTitleRect(int index) {
  static constexpr int left[kMenuTitles] = {186, 232, 300, 370};
  static constexpr int width[kMenuTitles] = {44, 66, 68, 56};
  return QRect(left[index], 5, width[index], 23);
}

QRect CloseGlyphRect() {
  return QRect(444, 5, 26, 23);
}
QRect FileLabelRect() {
  return QRect(20, 142, 440, 24);
}
QRect SettingsPanelRect() {
  return QRect(12, 138, 456, 176);
}
QRect LoadedPictureRect() {
  return QRect(39, 174, 402, 124);
}
QRect WaitPictureRect() {
  return QRect(45, 180, 390, 112);
}

// The row of squares is kSquares × 12 + (kSquares − 1) × 6 wide and is centred in the window; y
// 326 is below the work area, which ends at 318.
QRect SquareRect(int index) {
  constexpr int side = 12;
  constexpr int gap = 6;
  constexpr int row = kSquares * side + (kSquares - 1) * gap;
  return QRect((kWindowSize.width() - row) / 2 + index * (side + gap), 326, side, side);
}

// Everything here is in the plain look; hover and pressed pictures are drawn over these pieces at
// the same rectangles.
chrome::Art BackgroundArt() {
  return chrome::Art([](QPainter &p, const QSizeF &size) {
    const QRectF whole(QPointF(0, 0), size);
    // The body; what it leaves uncovered (the rounded corners) is see-through.
    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, QColor(36, 52, 84));
    body.setColorAt(1, QColor(22, 32, 54));
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // Nothing is painted outside this 14-pixel rounded body.
    p.drawRoundedRect(whole, 14, 14);

    // Title area: the sign and the name.
    paintFilm(p, QRectF(12, 7, 22, 19), QColor(12, 18, 30), QColor(96, 160, 220));
    p.setPen(Qt::white);
    p.setFont(uiFont(14, true));
    p.drawText(QRectF(42, 0, 150, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("Quillon Converter"));
    for (int i = 0; i < kMenuTitles; ++i) {
      const QRect r = MenuTitleRect(i);
      p.save();
      p.translate(r.topLeft());
      paintMenuTitle(p, i, r.size(), Look::Plain);
      p.restore();
    }
    p.save();
    p.translate(CloseGlyphRect().topLeft());
    chrome::PaintCloseGlyph(p, CloseGlyphRect().size(), QColor(214, 226, 244));
    p.restore();

    // Toolbar band with the buttons in their plain look.
    QLinearGradient band(0, kToolbarBand.top(), 0, kToolbarBand.bottom());
    band.setColorAt(0, QColor(240, 244, 250));
    band.setColorAt(1, QColor(204, 216, 234));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRoundedRect(kToolbarBand, 8, 8);
    for (int i = 0; i < kToolbarButtons; ++i) {
      const QRect r = ToolbarButtonRect(i);
      p.save();
      p.translate(r.topLeft());
      paintToolbarButton(p, i, r.size(), Look::Plain);
      p.restore();
    }

    // Work area and an invitation that pictures cover once a file is loaded.
    p.setPen(QPen(QColor(58, 78, 114), 1));
    p.setBrush(QColor(16, 24, 42));
    p.drawRoundedRect(QRectF(kWorkArea).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(QColor(120, 140, 172));
    p.setFont(uiFont(13));
    p.drawText(QRectF(kWorkArea.adjusted(0, 40, 0, 0)), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Click Add to choose an FLV file"));
    // Spans x 212 to 268, centred on the work area's middle at x 240.
    paintFilm(p, QRectF(212, 218, 56, 50), QColor(36, 48, 72), QColor(52, 74, 110));
  });
}

// index and look are captured by value, so the Art can paint later at whatever size it is given.
chrome::Art ToolbarButtonArt(int index, Look look) {
  return chrome::Art(
      [index, look](QPainter &p, const QSizeF &size) { paintToolbarButton(p, index, size, look); });
}

chrome::Art MenuTitleArt(int index, Look look) {
  return chrome::Art(
      [index, look](QPainter &p, const QSizeF &size) { paintMenuTitle(p, index, size, look); });
}

chrome::Art CloseGlyphArt(Look look) {
  // The plain close glyph is only the one painted into the background, so Plain yields an empty
  // Art.
  if (look == Look::Plain) return {};
  return look == Look::Hover ? chrome::CloseGlyphOnPlate(QColor(214, 54, 56), Qt::white)
                             : chrome::CloseGlyphOnPlate(QColor(150, 30, 34), Qt::white);
}

chrome::Art LoadedArt() {
  return chrome::Art([](QPainter &p, const QSizeF &size) { paintStatusPicture(p, size, false); });
}

chrome::Art WaitArt() {
  return chrome::Art([](QPainter &p, const QSizeF &size) { paintStatusPicture(p, size, true); });
}

// A bordered light plate only; the settings controls are not painted here.
chrome::Art SettingsPanelArt() {
  return chrome::Art([](QPainter &p, const QSizeF &size) {
    p.setPen(QPen(QColor(120, 150, 196), 1));
    p.setBrush(QColor(236, 241, 248));
    p.drawRoundedRect(QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  });
}

}  // namespace quillon::converter
