#pragma once

#include <QAbstractButton>

#include <functional>

#include "downloader/app/ui/artwork.h"

namespace quillon {

// A picture button of a skinned dialog (`cmdStart`, `cmdBack`, `cmdOK`, the
// close glyph): it paints its plain, hover or pressed drawing itself and
// reports a click like any push button (mouse or keyboard).
class ArtButton final : public QAbstractButton {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ArtButton)

 public:
  using Drawing = std::function<art::Art(art::Look look)>;

  ArtButton(const QRect &geometry, Drawing drawing, QWidget *parent = nullptr);

  // The look the button shows now.
  art::Look look() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;

 private:
  Drawing m_drawing;
  bool m_hovered = false;
};

}  // namespace quillon
