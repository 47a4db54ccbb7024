/*
 * Paints a custom push button with a gradient, border, top highlight, centred caption and optional
 * icon, and turns mouse or Space-key presses into clicked(). lookFor picks the colours from the
 * enabled, hovered and pressed states. Press state lives in m_pressed and changes through
 * setPressed, so each change repaints; hover is tracked by enter and leave events.
 */
#include "browser/ui/themed_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace quillon::browser {
namespace {

struct Look {
  QColor top;
  QColor bottom;
  QColor border;
  QColor text;
};

// Disabled is checked before pressed, and pressed before hovered, so a disabled button always
// draws grey even while hovered.
Look lookFor(bool enabled, bool hovered, bool pressed) {
  if (!enabled)
    return {QColor(0xb4, 0xba, 0xc2), QColor(0x94, 0x9b, 0xa5), QColor(0x7c, 0x83, 0x8c),
            QColor(0xe6, 0xe9, 0xed)};
  if (pressed)
    return {QColor(0x1d, 0x3f, 0x6b), QColor(0x2c, 0x5a, 0x92), QColor(0x12, 0x2b, 0x4a),
            Qt::white};
  if (hovered)
    return {QColor(0x5b, 0x93, 0xd0), QColor(0x32, 0x67, 0xa8), QColor(0x1b, 0x3d, 0x66),
            Qt::white};
  return {QColor(0x46, 0x7e, 0xbd), QColor(0x25, 0x52, 0x8c), QColor(0x17, 0x35, 0x5a), Qt::white};
}

// Counts the blanks at the start of a caption; the paint code uses their width as the icon's room.
qsizetype leadingBlanks(const QString &text) {
  qsizetype n = 0;
  while (n < text.size() && text.at(n) == QLatin1Char(' ')) ++n;
  return n;
}

}  // namespace

ThemedButton::ThemedButton(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
  QFont f = font();
  f.setBold(true);
  setFont(f);
}

void ThemedButton::setCaption(const QString &caption) {
  m_caption = caption;
  update();
}

void ThemedButton::setGlyph(const QPixmap &glyph) {
  m_glyph = glyph;
  update();
}

QSize ThemedButton::sizeHint() const {
  const QFontMetrics metrics(font());
  // Caption width plus 12 pixels on each side, and font height plus 8 above and below.
  return {metrics.horizontalAdvance(m_caption) + 24, metrics.height() + 16};
}

void ThemedButton::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Look look = lookFor(isEnabled(), m_hovered, m_pressed);
  // Inset by half a pixel so the 1-pixel antialiased border lands on whole pixels.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

  QLinearGradient fill(box.topLeft(), box.bottomLeft());
  fill.setColorAt(0, look.top);
  fill.setColorAt(1, look.bottom);
  QPainterPath shape;
  shape.addRoundedRect(box, 6, 6);
  p.fillPath(shape, fill);
  p.setPen(QPen(look.border, 1));
  p.drawPath(shape);
  // A thin highlight along the top edge gives the button its relief.
  p.setPen(QPen(QColor(255, 255, 255, m_pressed ? 20 : 70), 1));
  p.drawLine(QPointF(box.left() + 6, box.top() + 1.5), QPointF(box.right() - 6, box.top() + 1.5));

  const QFontMetrics metrics(font());
  const int textWidth = metrics.horizontalAdvance(m_caption);
  const int shift = m_pressed ? 1 : 0;
  // The whole caption, leading blanks included, is centred; while pressed it moves one pixel right
  // and down.
  QRect textRect((width() - textWidth) / 2 + shift, shift, textWidth, height());
  p.setPen(look.text);
  p.setFont(font());
  p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, m_caption);

  // The icon sits in the width of the leading blanks. With room W its side is min(W - 6, height -
  // 10), centred in that room: room 40 in a 36-high button gives a 26-pixel icon. Room of 8 pixels
  // or less draws no icon.
  const int room = metrics.horizontalAdvance(m_caption.left(leadingBlanks(m_caption)));
  if (!m_glyph.isNull() && room > 8) {
    const int side = qMin(room - 6, height() - 10);
    const QRect glyphRect(textRect.left() + (room - side) / 2, (height() - side) / 2 + shift, side,
                          side);
    // A disabled button draws its icon at 55% opacity.
    p.setOpacity(isEnabled() ? 1.0 : 0.55);
    p.drawPixmap(glyphRect, m_glyph);
    p.setOpacity(1.0);
  }

  if (hasFocus()) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(QColor(255, 255, 255, 160), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 4, 4);
  }
}

void ThemedButton::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  setPressed(true);
}

void ThemedButton::mouseMoveEvent(QMouseEvent *event) {
  // While the left button is held, dragging out shows the button released and dragging back shows
  // it pressed again.
  if (event->buttons() & Qt::LeftButton) setPressed(rect().contains(event->position().toPoint()));
}

void ThemedButton::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const bool inside = rect().contains(event->position().toPoint());
  const bool wasPressed = m_pressed;
  setPressed(false);
  // A click needs a press that is still held, a release inside the button and an enabled button.
  if (wasPressed && inside && isEnabled()) emit clicked();
}

void ThemedButton::keyPressEvent(QKeyEvent *event) {
  // Auto-repeats are skipped, so holding Space gives a single click, on release.
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    setPressed(true);
    return;
  }
  // Other keys go to QWidget's usual handling.
  QWidget::keyPressEvent(event);
}

void ThemedButton::keyReleaseEvent(QKeyEvent *event) {
  if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
    const bool wasPressed = m_pressed;
    setPressed(false);
    if (wasPressed && isEnabled()) emit clicked();
    return;
  }
  QWidget::keyReleaseEvent(event);
}

void ThemedButton::enterEvent(QEnterEvent *) {
  m_hovered = true;
  update();
}

void ThemedButton::leaveEvent(QEvent *) {
  m_hovered = false;
  update();
}

void ThemedButton::changeEvent(QEvent *event) {
  if (event->type() == QEvent::EnabledChange) {
    // Disabling drops any press, so the button does not come back drawn as held down when
    // re-enabled.
    if (!isEnabled()) m_pressed = false;
    update();
  }
  QWidget::changeEvent(event);
}

void ThemedButton::setPressed(bool pressed) {
  // Unchanged values return early, so a mouse move that keeps the state does not repaint.
  if (m_pressed == pressed) return;
  m_pressed = pressed;
  update();
}

}  // namespace quillon::browser
