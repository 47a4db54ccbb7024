/*
 * Builds the settings window from two labelled lists and two picture buttons, and fills the lists
 * from setup.ini in the settings folder. OK writes the chosen positions back and reports them
 * through settingsApplied. Back and the inherited close glyph only close the dialog, which the
 * base class deletes on close.
 */
#include "downloader/app/ui/settings_dialog.h"

#include <QComboBox>
#include <QLabel>

#include <span>

#include "downloader/app/setup_ini.h"
#include "downloader/app/ui/art_button.h"
#include "downloader/app/ui/main_layout.h"

namespace quillon {

namespace {

// Places a caption and, 20 pixels below it, a list of the same 292-pixel width: at top 46 the
// label sits at 46 and the box at 66 to 92, which leaves room for the next pair at 102.
QComboBox *AddList(QWidget *parent, const QString &caption, int top,
                   std::span<const char *const> entries) {
  auto *label = new QLabel(caption, parent);
  label->setGeometry(24, top, 292, 18);
  auto *box = new QComboBox(parent);
  box->setGeometry(24, top + 20, 292, 26);
  for (const char *entry : entries) box->addItem(QString::fromLatin1(entry));
  return box;
}

}  // namespace

SettingsDialog::SettingsDialog(const QString &settingsDir, QWidget *parent)
    : SkinnedDialog(layout::kSettingsWindow, QStringLiteral("Settings"), parent),
      m_settingsDir(settingsDir) {
  m_cmbTC = AddList(this, QStringLiteral("After downloading"), 46, kAfterDownloadEntries);
  m_cmbTC->setObjectName(QStringLiteral("cmbTC"));
  m_cmbDrag = AddList(this, QStringLiteral("Hide/Open the Drag Window"), 102, kDropZoneEntries);
  m_cmbDrag->setObjectName(QStringLiteral("cmbDrag"));
  m_cmdOK = addButton(QRect(60, 176, 100, 32), QStringLiteral("OK"));
  m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
  m_cmdBack = addButton(QRect(180, 176, 100, 32), QStringLiteral("Back"));
  m_cmdBack->setObjectName(QStringLiteral("cmdBack"));
  connect(m_cmdOK, &QAbstractButton::clicked, this, &SettingsDialog::saveAndApply);
  connect(m_cmdBack, &QAbstractButton::clicked, this, &QWidget::close);

  // The positions come from the file as it is when the dialog opens, so the lists start on the
  // stored choices.
  const SetupPositions positions = ReadSetupPositions(LoadSetupIni(m_settingsDir));
  m_cmbTC->setCurrentIndex(positions.afterDownload);
  m_cmbDrag->setCurrentIndex(positions.dropZone);
  setFocusProxy(m_cmbTC);
  m_cmbTC->setFocus();
  centreOnScreen();
}

void SettingsDialog::saveAndApply() {
  const int afterDownload = m_cmbTC->currentIndex();
  const int dropZone = m_cmbDrag->currentIndex();
  // A file that cannot be written still leaves the settings applied for this run.
  WriteSetupIni(m_settingsDir, afterDownload, dropZone);
  // Index 0 of each list is the choice that turns its setting on; any other index turns it off.
  emit settingsApplied(afterDownload == 0, dropZone == 0);
  close();
}

}  // namespace quillon
