/*
 * Shows one of three Art drawings, chosen by m_look, over the whole widget rect, and passes raw
 * mouse events on as signals for the owner to interpret; only setLook changes the look.
 */
#include "common/chrome/picture_button.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillon::chrome {

PictureButton::PictureButton(QWidget *parent, const QRect &geometry, const Art &hover,
                             const Art &pressed, const Art &plain)
    : QWidget(parent), m_plain(plain), m_hover(hover), m_pressed(pressed) {
  setGeometry(geometry);
  // Hover looks follow the pointer without a button held.
  setMouseTracking(true);
  // The empty look must let the background show through.
  setAttribute(Qt::WA_TranslucentBackground);
}

void PictureButton::setLook(Look look) {
  if (m_look == look) return;
  m_look = look;
  update();
}

const Art &PictureButton::art(Look look) const {
  switch (look) {
    case Look::Hover:
      return m_hover;
    case Look::Pressed:
      return m_pressed;
    case Look::Plain:
      break;
  }
  // Plain leaves the switch and ends here, so every path returns a drawing.
  return m_plain;
}

void PictureButton::paintEvent(QPaintEvent *) {
  const Art &current = art(m_look);
  if (current.isNull()) return;
  QPainter painter(this);
  current.paint(painter, QRectF(rect()));
}

void PictureButton::mousePressEvent(QMouseEvent *event) {
  event->accept();
  emit pressed(event->button());
}

void PictureButton::mouseMoveEvent(QMouseEvent *event) {
  event->accept();
  emit hovered();
}

void PictureButton::mouseReleaseEvent(QMouseEvent *event) {
  event->accept();
  // Qt delivers the release to the widget that took the press, so the pointer may be outside: a
  // release at (-5, 3) gives inside false and no clicked.
  const bool inside = rect().contains(event->position().toPoint());
  emit released(event->button(), inside);
  if (inside && event->button() == Qt::LeftButton) emit clicked();
}

}  // namespace quillon::chrome
