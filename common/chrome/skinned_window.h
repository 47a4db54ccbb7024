#pragma once

#include "common/chrome/art.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

// A borderless window whose whole look is one background picture. Pixels of
// the colour key (RGB(255,0,255)) in the background are cut out of the window
// (see-through and click-through), so the window's shape is drawn into its
// picture. Any mouse button pressed on the bare background drags the window:
// through the window manager (QWindow::startSystemMove) where there is one, by
// moving the window with the pointer otherwise.
//
// Controls laid over the background (PictureButton and others) take their own
// mouse input; only what reaches the background itself moves the window or
// reports backgroundHovered.
namespace quillon::chrome {

class SkinnedWindow : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SkinnedWindow)

 public:
  explicit SkinnedWindow(QWidget *parent = nullptr);
  ~SkinnedWindow() override;

  // Sets the background drawing and fixes the window to size (logical pixels).
  // The mask is made from the colour-key pixels of the drawing (see KeyedSkin).
  void setBackground(const Art &art, const QSize &size);

  // The background at one device pixel per logical pixel, colour key included:
  // the picture the mask is made from.
  QImage skin() const { return m_skin; }

  // Moves the window so that it is centred on the screen it is on (or the
  // primary screen).
  void centreOnScreen();

  // True while a drag started on the background moves the window by hand
  // (no window manager took the move).
  bool movingByHand() const { return m_movingByHand; }

 signals:
  // The pointer moved over the bare background (not over a control).
  void backgroundHovered();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  QImage renderedFor(qreal devicePixelRatio);

  Art m_background;
  QImage m_skin;
  QImage m_sharp;  // the drawing at the device pixel ratio last painted, see paintEvent
  bool m_movingByHand = false;
  QPoint m_grabOffset;
};

}  // namespace quillon::chrome
