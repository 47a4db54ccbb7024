#include "common/chrome/skinned_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace quillon::chrome {

SkinnedWindow::SkinnedWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

SkinnedWindow::~SkinnedWindow() = default;

void SkinnedWindow::setBackground(const Art &art, const QSize &size) {
  m_background = art;
  m_skin = KeyedSkin(art, size);
  m_sharp = QImage();
  setFixedSize(size);
  setMask(ColourKeyRegion(m_skin));
  update();
}

void SkinnedWindow::centreOnScreen() {
  QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = geometry();
  frame.moveCenter(screen->availableGeometry().center());
  move(frame.topLeft());
}

QImage SkinnedWindow::renderedFor(qreal devicePixelRatio) {
  if (m_sharp.isNull() || !qFuzzyCompare(m_sharp.devicePixelRatio(), devicePixelRatio))
    m_sharp = m_background.render(m_skin.size(), devicePixelRatio);
  return m_sharp;
}

void SkinnedWindow::paintEvent(QPaintEvent *event) {
  QPainter painter(this);
  painter.setClipRegion(event->region());
  // The keyed skin fills every visible pixel; on a denser screen the drawing is
  // laid over it at full resolution, so its edges stay sharp and never show the
  // colour key inside the mask.
  painter.drawImage(QPoint(0, 0), m_skin);
  const qreal ratio = devicePixelRatioF();
  if (!qFuzzyCompare(ratio, 1.0)) painter.drawImage(QPoint(0, 0), renderedFor(ratio));
}

void SkinnedWindow::mousePressEvent(QMouseEvent *event) {
  event->accept();
  QWindow *window = windowHandle();
  if (window && window->startSystemMove()) return;
  // Without a window manager nobody moves the window for us.
  m_movingByHand = true;
  m_grabOffset = event->globalPosition().toPoint() - pos();
}

void SkinnedWindow::mouseMoveEvent(QMouseEvent *event) {
  event->accept();
  if (m_movingByHand) {
    move(event->globalPosition().toPoint() - m_grabOffset);
    return;
  }
  if (event->buttons() == Qt::NoButton) emit backgroundHovered();
}

void SkinnedWindow::mouseReleaseEvent(QMouseEvent *event) {
  event->accept();
  if (event->buttons() == Qt::NoButton) m_movingByHand = false;
}

}  // namespace quillon::chrome
