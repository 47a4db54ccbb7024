/*
 * Makes ten solid child widgets over the window and animates them. tick colours all ten with the
 * track colour and one with the mark colour, then moves m_spinIndex on, wrapping at ten. colour()
 * reads a square's fill back from its palette.
 */
#include "converter/ui/progress_squares.h"

#include "converter/ui/converter_art.h"

#include <QWidget>

namespace quillon::converter {
namespace {

// A solid square; its colour lives in its palette so that a repaint shows it
// whether or not the window is enabled.
void fill(QWidget *square, QRgb colour) {
  QPalette palette = square->palette();
  // All three colour groups are set, so the squares keep their colours while the window is
  // disabled during a run.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Window, QColor(colour));
  square->setPalette(palette);
}

}  // namespace

ProgressSquares::ProgressSquares(QWidget *window) : QObject(window) {
  for (int i = 0; i < kSquares; ++i) {
    auto *square = new QWidget(window);
    square->setObjectName(QStringLiteral("SP%1").arg(i));
    square->setGeometry(SquareRect(i));
    square->setAutoFillBackground(true);
    fill(square, kStartColour);
    square->hide();
    m_squares.append(square);
  }
}

void ProgressSquares::setVisible(bool visible) {
  for (QWidget *square : std::as_const(m_squares)) square->setVisible(visible);
}

bool ProgressSquares::isVisible() const {
  // setVisible changes all ten together, so the first square stands for the rest.
  return m_squares.first()->isVisible();
}

void ProgressSquares::tick() {
  for (QWidget *square : std::as_const(m_squares)) fill(square, kTrackColour);
  fill(m_squares.at(m_spinIndex), kMarkColour);
  // Wraps around: after square 9 is marked, (9 + 1) % 10 gives 0, and the index carries over into
  // the next run.
  m_spinIndex = (m_spinIndex + 1) % kSquares;
}

QColor ProgressSquares::colour(int square) const {
  return m_squares.at(square)->palette().color(QPalette::Window);
}

}  // namespace quillon::converter
