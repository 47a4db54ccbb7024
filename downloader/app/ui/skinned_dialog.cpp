#include "downloader/app/ui/skinned_dialog.h"

#include "downloader/app/ui/art_button.h"
#include "downloader/app/ui/artwork.h"

namespace quillon {

SkinnedDialog::SkinnedDialog(const QSize &size, const QString &caption, QWidget *parent)
    : chrome::SkinnedWindow(parent) {
  // A window of its own even with a parent: the parent only keeps it above
  // the main window and out of the task bar.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowTitle(caption);
  setAttribute(Qt::WA_DeleteOnClose);
  setBackground(art::DialogBackground(caption), size);
  m_closeGlyph = new ArtButton(
      QRect(size.width() - 30, 6, 20, 18), [](art::Look look) { return art::CloseGlyph(look); },
      this);
  m_closeGlyph->setToolTip(QStringLiteral("Back"));
  m_closeGlyph->setFocusPolicy(Qt::NoFocus);
  connect(m_closeGlyph, &QAbstractButton::clicked, this, &QWidget::close);
}

ArtButton *SkinnedDialog::addButton(const QRect &geometry, const QString &caption) {
  return new ArtButton(
      geometry, [caption](art::Look look) { return art::DialogButton(caption, look); }, this);
}

}  // namespace quillon
