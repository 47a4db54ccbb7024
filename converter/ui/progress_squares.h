#pragma once

#include <QColor>
#include <QObject>
#include <QVector>

class QWidget;

// The ten squares `SP` 0 to 9 that show a conversion is running: hidden
// outside a run, filled RGB(128,128,255) at first. Each tick fills all ten
// RGB(249,117,125) and square `SpinIndex` RGB(236,39,50), then moves
// SpinIndex on by one (9 is followed by 0). SpinIndex is 0 at first and
// carries over from one run to the next.
namespace quillon::converter {

class ProgressSquares final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ProgressSquares)

 public:
  static constexpr QRgb kStartColour = 0xff8080ff;  // RGB(128,128,255)
  static constexpr QRgb kTrackColour = 0xfff9757d;  // RGB(249,117,125)
  static constexpr QRgb kMarkColour = 0xffec2732;   // RGB(236,39,50)

  // Creates the squares as hidden children of window, named "SP0" to "SP9".
  explicit ProgressSquares(QWidget *window);

  void setVisible(bool visible);
  bool isVisible() const;
  void tick();
  int spinIndex() const { return m_spinIndex; }
  QColor colour(int square) const;

 private:
  QVector<QWidget *> m_squares;
  int m_spinIndex = 0;
};

}  // namespace quillon::converter
