/*
 * Shows one picture scaled to a fixed-size dialog, and centres the window on its screen each time
 * it is shown.
 */
#include "downloader/app/ui/url_help_dialog.h"

#include <QPainter>

#include <QScreen>
#include "downloader/app/ui/artwork.h"
#include "downloader/app/ui/main_layout.h"

namespace quillon {

UrlHelpDialog::UrlHelpDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Can't Find URL?"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(layout::kUrlHelpPicture);
}

void UrlHelpDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Centring comes after the base show so the frame geometry includes the title bar, and it uses
  // the available area, which leaves out the task bar.
  QRect frame = frameGeometry();
  if (QScreen *s = screen()) {
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
  }
}

void UrlHelpDialog::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  art::UrlHelpPicture().paint(painter, QRectF(rect()));
}

}  // namespace quillon
