#pragma once

#include "common/chrome/skinned_window.h"

namespace quillon {

class ArtButton;

// A borderless dialog of the downloader (`frmAdd`, `frmSettings`): a skinned
// window whose face is a panel with the caption drawn into it, with a close
// glyph in its top-right corner that closes it like its Back button. It is a
// window of its own (modeless), opens centred on the screen and is deleted when
// it closes.
class SkinnedDialog : public chrome::SkinnedWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SkinnedDialog)

 public:
  SkinnedDialog(const QSize &size, const QString &caption, QWidget *parent = nullptr);

  // The close glyph (`imgExit` / `ImgExit`, tooltip "Back").
  ArtButton *closeGlyph() const { return m_closeGlyph; }

  // A picture button with a caption, a child of this dialog.
  ArtButton *addButton(const QRect &geometry, const QString &caption);

 private:
  ArtButton *m_closeGlyph = nullptr;
};

}  // namespace quillon
