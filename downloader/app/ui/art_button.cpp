/*
 * ArtButton repaints itself with whatever picture its Drawing callback returns for the current
 * look. Pressed comes from isDown, and hover is a flag that the enter and leave events set before
 * they ask for a repaint. A dotted rounded frame is drawn on top while the button has keyboard
 * focus.
 */
#include "downloader/app/ui/art_button.h"

#include <QPainter>

namespace quillon {

ArtButton::ArtButton(const QRect &geometry, Drawing drawing, QWidget *parent)
    : QAbstractButton(parent), m_drawing(std::move(drawing)) {
  setGeometry(geometry);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

art::Look ArtButton::look() const {
  if (isDown()) return art::Look::Pressed;
  return m_hovered ? art::Look::Hover : art::Look::Plain;
}

// Reports its current size, so a layout keeps the geometry it was given at construction.
QSize ArtButton::sizeHint() const {
  return size();
}

void ArtButton::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  m_drawing(look()).paint(painter, QRectF(rect()));
  if (hasFocus()) {
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1, Qt::DotLine));
    painter.drawRoundedRect(QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5), 4, 4);
  }
}

void ArtButton::enterEvent(QEnterEvent *event) {
  m_hovered = true;
  update();
  QAbstractButton::enterEvent(event);
}

void ArtButton::leaveEvent(QEvent *event) {
  m_hovered = false;
  update();
  QAbstractButton::leaveEvent(event);
}

}  // namespace quillon
