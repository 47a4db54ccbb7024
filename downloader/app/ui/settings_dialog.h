#pragma once

#include "downloader/app/ui/skinned_dialog.h"

class QComboBox;

namespace quillon {

// `frmSettings`: the two settings of setup.ini ("After downloading" and
// "Hide/Open the Drag Window"). It shows what the file holds; OK writes the
// file and applies both settings at once (settingsApplied); Back and the close
// glyph leave everything as it was.
class SettingsDialog final : public SkinnedDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(SettingsDialog)

 public:
  SettingsDialog(const QString &settingsDir, QWidget *parent = nullptr);

  QComboBox *cmbTC() const { return m_cmbTC; }
  QComboBox *cmbDrag() const { return m_cmbDrag; }
  ArtButton *cmdOK() const { return m_cmdOK; }
  ArtButton *cmdBack() const { return m_cmdBack; }

 signals:
  // OK was pressed: the folder opens after a download when the first list is
  // at "Open the folder"; the drop zone is shown when the second is at "Auto
  // Open the Drag Zone", hidden otherwise.
  void settingsApplied(bool openFolderAfterDownload, bool showDropZone);

 private:
  void saveAndApply();

  QString m_settingsDir;
  QComboBox *m_cmbTC = nullptr;
  QComboBox *m_cmbDrag = nullptr;
  ArtButton *m_cmdOK = nullptr;
  ArtButton *m_cmdBack = nullptr;
};

}  // namespace quillon
