#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>

#include "downloader/app/ui/skinned_dialog.h"
#include "downloader/intake/output_profiles.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace quillon {

class TaskList;

// What the Add dialog works with, handed in by the main window.
struct AddDialogSetup {
  TaskList *tasks = nullptr;
  QWidget *mainWindow = nullptr;  // disabled while the dialog is open
  QTimer *timerMsg = nullptr;     // the clipboard watcher's timer, paused meanwhile
  QString videoSiteHost;          // addresses are normalised to this site's watch pages
  QString appDir;
  QString settingsDir;  // default.ini is written here
  QString tempDir;      // TempDownloadDir, ending in "/"
  QString saveDir;      // DefaultSaveDir, ending in "/"
  // The clock tasks and default names are made from (tests fix it).
  std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

// `frmAdd` ("Add New Download"): the one place where download tasks are made.
// While it is open the main window is disabled and the clipboard watcher
// paused; however it closes (Start, Back, the close glyph, the system), it
// empties the clipboard and gives both back. Opening runs `SelectProfile` for
// profile 0 and sets the opening parameter values.
class AddDialog final : public SkinnedDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AddDialog)

 public:
  explicit AddDialog(const AddDialogSetup &setup);
  ~AddDialog() override;

  // Puts a handed-over address (clipboard, drop) into `txtURL` and brings the
  // dialog forward.
  void takeAddress(const QString &address);

  // `SelectProfile`: enables the profile's boxes, sets its values and replaces
  // the save path with the profile's default path.
  void SelectProfile(int profile);

  // The Start sequence (`cmdStart`).
  void start();
  // The save dialog (`cmdBrowse`); true when a path was chosen.
  bool browse();

  ConversionParameters parameters() const;

  QLineEdit *txtURL() const { return m_txtURL; }
  QLineEdit *txtSave() const { return m_txtSave; }
  QComboBox *cmbConvert() const { return m_cmbConvert; }
  QComboBox *parameterBox(int box) const { return m_boxes[box]; }
  ArtButton *cmdStart() const { return m_cmdStart; }
  ArtButton *cmdBack() const { return m_cmdBack; }
  ArtButton *cmdBrowse() const { return m_cmdBrowse; }

 signals:
  // A task was appended and default.ini written; the scheduler is to be woken
  // with the task's normalised address. Emitted before the dialog closes.
  void taskAdded(const QString &normalisedAddress);

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  void buildControls();
  void refuse(const QString &text);

  AddDialogSetup m_setup;
  QPointer<QWidget> m_mainWindow;
  QPointer<QTimer> m_timerMsg;
  bool m_closed = false;
  QLineEdit *m_txtURL = nullptr;
  QComboBox *m_cmbConvert = nullptr;
  std::array<QComboBox *, kParameterBoxCount> m_boxes{};
  QLineEdit *m_txtSave = nullptr;
  ArtButton *m_cmdBrowse = nullptr;
  ArtButton *m_cmdStart = nullptr;
  ArtButton *m_cmdBack = nullptr;
};

}  // namespace quillon
