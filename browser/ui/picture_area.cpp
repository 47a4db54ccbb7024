/*
 * A clickable picture that paints its plain or hover pixmap over its whole area and emits
 * clicked() when a left press and a left release both happen on it. Hover is tracked through enter
 * and leave events; a press is remembered until the release.
 */
#include "browser/ui/picture_area.h"

#include <QMouseEvent>
#include <QPainter>

namespace quillon::browser {

PictureArea::PictureArea(const QPixmap &plain, const QPixmap &hover, QWidget *parent)
    : QWidget(parent), m_plain(plain), m_hover(hover) {
  setAttribute(Qt::WA_Hover);
  setCursor(Qt::PointingHandCursor);
}

void PictureArea::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.drawPixmap(rect(), m_hovered ? m_hover : m_plain);
}

void PictureArea::mousePressEvent(QMouseEvent *event) {
  // Other buttons are ignored, so they reach the parent.
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  m_pressed = true;
}

void PictureArea::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  // A release outside the widget only clears the press, so dragging off cancels the click.
  const bool click = m_pressed && rect().contains(event->position().toPoint());
  m_pressed = false;
  if (click) emit clicked();
}

void PictureArea::enterEvent(QEnterEvent *) {
  m_hovered = true;
  update();
}

void PictureArea::leaveEvent(QEvent *) {
  m_hovered = false;
  update();
}

}  // namespace quillon::browser
