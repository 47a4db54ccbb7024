#pragma once

#include <QPixmap>
#include <QWidget>

namespace quillon::browser {

// A small picture on the window's background that acts on a click: it shows
// its plain picture, or its hover picture while the pointer is over it, and
// says clicked() on a left press and release inside it.
class PictureArea final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PictureArea)

 public:
  PictureArea(const QPixmap &plain, const QPixmap &hover, QWidget *parent = nullptr);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

 private:
  QPixmap m_plain;
  QPixmap m_hover;
  bool m_hovered = false;
  bool m_pressed = false;
};

}  // namespace quillon::browser
