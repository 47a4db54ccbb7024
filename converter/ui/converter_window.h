#pragma once

#include "common/chrome/skinned_window.h"

#include <QStringList>

#include <functional>

class QMenu;
class QTimer;

namespace quillon::chrome {
class PictureButton;
class PopupMenus;
class WindowChrome;
}  // namespace quillon::chrome

// The converter's one window `frmMain`: a skinned window with six toolbar
// commands, four menu titles, the settings panel and the run of a conversion.
//
// Commands (toolbar button i, or digit i through the menuMsg protocol):
//   0 Add: choose an FLV file and an output file; the output's target presets
//     the parameter lists.
//   1 Remove: unload the file.
//   2 Start converting: run the encoder on the loaded file while the window is
//     disabled and the squares walk; then unload the file and tell the outcome.
//   3 Settings: show the settings panel.
//   4 Help: open "说明.txt" of the program folder with the desktop.
//   5 Exit: ask the program to end (exitRequested).
// Everything runs on the GUI thread; commands that show a dialog or run the
// encoder return only when that has ended.
namespace quillon::converter {

class FileLabel;
class ProgressSquares;
class SettingsPanel;

class ConverterWindow final : public chrome::SkinnedWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ConverterWindow)

 public:
  explicit ConverterWindow(QWidget *parent = nullptr);
  ~ConverterWindow() override;

  // How Help opens a document (default: the desktop's open action). Tests
  // replace it.
  void setDocumentOpener(std::function<void(const QString &path)> opener);

  // The file state: a file is loaded exactly when the input path is not empty.
  QString inputPath() const;                          // the caption of lblFile
  QString outputPath() const { return m_txtOutPut; }  // txtOutPut
  bool isLoaded() const { return !inputPath().isEmpty(); }
  bool isConverting() const { return m_converting; }
  QStringList lstShell() const { return m_lstShell; }

  chrome::WindowChrome *chrome() const { return m_chrome; }
  chrome::PopupMenus *popupMenus() const { return m_popupMenus; }
  chrome::PictureButton *closeGlyph() const { return m_imgExit; }
  chrome::PictureButton *loadedPicture() const { return m_imgLoaded; }
  chrome::PictureButton *waitPicture() const { return m_imgWait; }
  FileLabel *fileLabel() const { return m_lblFile; }
  SettingsPanel *settingsPanel() const { return m_picSetting; }
  ProgressSquares *squares() const { return m_squares; }

  // Runs toolbar command index (0 to 5); others do nothing.
  void runCommand(int index);

 signals:
  // Exit or the close glyph: the program is to end now.
  void exitRequested();

 protected:
  void closeEvent(QCloseEvent *event) override;

 private:
  void buildMenus();
  void add();
  void remove();
  void startConverting();
  void showSettings();
  void help();
  void about();
  void applyDefault();
  void endRun();
  void showMessage(int icon, const QString &title, const QString &text);
  QString chooseInput();
  QString chooseOutput();

  chrome::WindowChrome *m_chrome = nullptr;
  chrome::PopupMenus *m_popupMenus = nullptr;
  chrome::PictureButton *m_imgExit = nullptr;
  chrome::PictureButton *m_imgLoaded = nullptr;
  chrome::PictureButton *m_imgWait = nullptr;
  FileLabel *m_lblFile = nullptr;
  SettingsPanel *m_picSetting = nullptr;
  ProgressSquares *m_squares = nullptr;
  QTimer *m_timer1 = nullptr;
  QString m_txtOutPut;
  QStringList m_lstShell;
  bool m_converting = false;
  std::function<void(const QString &)> m_openDocument;
};

}  // namespace quillon::converter
