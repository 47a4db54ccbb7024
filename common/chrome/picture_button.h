#pragma once

#include "common/chrome/art.h"

#include <QWidget>

// A picture area laid over a skinned window's background: a toolbar button, a
// menu title, a glyph or a link picture. It shows one of three looks. The plain
// look of a toolbar button is usually empty, because the background already
// draws the button; "clearing" a button means giving it its plain look.
//
// Mouse input is reported as it comes, and the owner decides what each event
// means (see WindowChrome). A release is reported to the area that took the
// press, wherever the pointer is by then and for any mouse button.
namespace quillon::chrome {

class PictureButton final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PictureButton)

 public:
  enum class Look { Plain, Hover, Pressed };

  // Placed at geometry in the parent's coordinates. A null Art shows nothing in
  // that look (the parent's background shows through).
  PictureButton(QWidget *parent, const QRect &geometry, const Art &hover, const Art &pressed,
                const Art &plain = Art());

  Look look() const { return m_look; }
  // Repaints only when the look changes.
  void setLook(Look look);

  // The drawing of a look, e.g. for a test or for drawing the plain look into a
  // background.
  const Art &art(Look look) const;

 signals:
  void pressed(Qt::MouseButton button);
  // The pointer moved over the area (with or without a button held).
  void hovered();
  // A button went up after a press on this area; inside tells whether the
  // pointer was still over the area.
  void released(Qt::MouseButton button, bool inside);
  // A left press and release both on the area.
  void clicked();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;

 private:
  Art m_plain;
  Art m_hover;
  Art m_pressed;
  Look m_look = Look::Plain;
};

}  // namespace quillon::chrome
