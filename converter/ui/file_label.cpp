/*
 * A white bold label whose text is the whole input path; it paints the path shortened in the
 * middle to fit, and its tooltip is the same path.
 */
#include "converter/ui/file_label.h"

#include <QPainter>

namespace quillon::converter {

FileLabel::FileLabel(QWidget *parent) : QLabel(parent) {
  setObjectName(QStringLiteral("lblFile"));
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  setPalette(palette);
  // Presses on the path reach the background, which drags the window.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FileLabel::setPath(const QString &path) {
  setText(path);
  setToolTip(path);
}

// Replaces QLabel's painting, so text() keeps the whole path while each paint shortens it to the
// current width.
void FileLabel::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, width());
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace quillon::converter
