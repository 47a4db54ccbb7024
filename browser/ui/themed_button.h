#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace quillon::browser {

// A push button drawn by the program in the product's colours: a caption, an
// enabled state (QWidget::setEnabled) and one click notification. A caption's
// leading blanks leave room on the left of its words; a glyph, if set, is
// drawn in that room. A click is a left press and a release inside the button,
// or the space bar while the button has the focus; a disabled button does
// not click.
class ThemedButton final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ThemedButton)

 public:
  explicit ThemedButton(const QString &caption, QWidget *parent = nullptr);

  QString caption() const { return m_caption; }
  void setCaption(const QString &caption);
  void setGlyph(const QPixmap &glyph);

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;
  void keyReleaseEvent(QKeyEvent *event) override;
  void enterEvent(QEnterEvent *event) override;
  void leaveEvent(QEvent *event) override;
  void changeEvent(QEvent *event) override;

 private:
  void setPressed(bool pressed);

  QString m_caption;
  QPixmap m_glyph;
  bool m_hovered = false;
  bool m_pressed = false;
};

}  // namespace quillon::browser
