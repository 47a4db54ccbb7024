#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "common/chrome/skinned_window.h"
#include "downloader/app/pipeline_display.h"

class QLabel;
class QMenu;
class QTreeView;

namespace quillon {

namespace chrome {
class PictureButton;
class PopupMenus;
class WindowChrome;
}  // namespace chrome

class AddDialog;
class ClipboardWatcher;
class CompletionSound;
class DownloadPipeline;
class PageView;
struct PipelineParts;
class DropZone;
class SettingsDialog;
class SuggestDialog;
class TaskList;
class TrayIcon;
class VerificationCheck;

// Folders and site values the main window works with (tests point them at
// temporary folders and the demo site).
struct MainWindowSetup {
  QString appDir;
  QString dataDir;
  QString settingsDir;
  QString tempDir;  // ending in "/"
  QString saveDir;  // ending in "/"
  QString videoSiteHost;
  QString videoSiteDomain;
  QString bugReportHost;
  // Image names ended at start-up (a left-over encoder) and on Exit.
  QString encoderImage = QStringLiteral("coder");
  QString helperImage = QStringLiteral("wg.exe");
};

// `frmMain`: the downloader's skinned main window, the owner of the task list
// view `LV`, the toolbar commands and popup menus, the tray icon (`frmS`), the
// drop zone (`frmDrag`), the clipboard watcher and the progress displays.
// Closing it only hides it; the program ends by the Exit command. It owns the
// download pipeline with its page views, transfer and encoder runner, and
// draws the pipeline's displays.
class MainWindow final : public chrome::SkinnedWindow, public PipelineDisplay {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainWindow)

 public:
  // The toolbar commands (`ToolbarCommand`).
  enum Command : int {
    kAddCommand = 0,
    kRemoveCommand = 1,
    kConverterCommand = 2,
    kSettingCommand = 3,
    kHelpCommand = 4,
    kExitCommand = 5,
  };

  static constexpr char kRemoveQuestion[] = "Are you sure to remove this video?";
  static constexpr char kExitQuestion[] = "The program is downloading videos, Exit now?";
  static constexpr char kWarningTitle[] = "Warning";

  explicit MainWindow(const MainWindowSetup &setup, QWidget *parent = nullptr);
  ~MainWindow() override;

  // The load of the window, after the single-instance test: folders,
  // setup.ini applied (drop zone), stray encoders ended, tray icon, the
  // "browser" argument; then the window is shown centred unless that argument
  // hid it. `arguments`: the command line after the program's name.
  void startUp(const QStringList &arguments);
  // True only for exactly the one argument "browser".
  static bool IsBrowserStart(const QStringList &arguments);

  // --- commands ----------------------------------------------------------
  void runCommand(int command);
  void openAddDialog();                         // command 0, focus in the address box
  void openAddDialogWith(const QString &text);  // watcher and drop zone
  void removeTask();                            // command 1
  void openSettings();                          // command 3
  void openHelp();                              // command 4
  void exitProgram();                           // command 5
  void startConverter();
  void startBrowser();
  void toggleVisibility();  // "Open/Hide Main Window(&M)"
  void restore();           // tray double-click, drop-zone double-click
  void showAbout();
  void openSuggest();  // "Report a Bug"
  void openUrlHelp();  // imgURL

  // How the program ends (tests replace it; the default leaves the event loop).
  void setEndProgram(std::function<void()> endProgram) { m_endProgram = std::move(endProgram); }

  // --- displays of the download pipeline (PipelineDisplay) ---------------
  DropZone *ensureDropZone();  // referring to the zone opens it when missing
  void setProgressPanelVisible(bool visible) override;
  void setProgressStripWidth(int twips) override;
  void setDropZoneBusy(bool busy) override;
  void setDropZoneLabel(const QString &text) override;
  void setDropZoneLabelVisible(bool visible) override;
  void setSettingButtonVisible(bool visible) override;
  // The "Verify" message (OK only), then the check page in the web browser.
  void showVerifyNotice(const QString &checkPage);
  void notifyTaskFailed(const FailedTaskNotice &notice) override;
  void playCompletionSound() override;
  void openFolder(const QString &folder) override;
  void repaintMainWindow() override;

  // --- state and parts, for the pipeline and tests ------------------------
  TaskList *tasks() const { return m_tasks; }
  QTreeView *lv() const { return m_lv; }
  DropZone *dropZone() const { return m_dropZone; }
  TrayIcon *trayIcon() const { return m_tray; }
  ClipboardWatcher *watcher() const { return m_watcher; }
  chrome::WindowChrome *windowChrome() const { return m_chrome; }
  QMenu *menu(int index) const { return m_menus[index]; }  // 0 File .. 3 About, 4 Main
  QMenu *menuMain() const { return m_menus[4]; }
  AddDialog *addDialog() const;  // nullptr while closed
  SettingsDialog *settingsDialog() const;
  SuggestDialog *suggestDialog() const;
  QWidget *urlHelpDialog() const;
  QWidget *progressPanel() const { return m_picPro; }
  QWidget *progressStrip() const { return m_imgPro; }
  QLabel *suggestLink() const { return m_lblSuggest; }
  chrome::PictureButton *urlHelpArea() const { return m_imgURL; }
  CompletionSound *completionSound() const { return m_sound; }
  DownloadPipeline *pipeline() const { return m_pipeline.get(); }
  VerificationCheck *verificationCheck() const { return m_verification; }
  // `OpenFolderAfterDownload`, held by the pipeline.
  bool openFolderAfterDownload() const;
  void setOpenFolderAfterDownload(bool open);
  const MainWindowSetup &setup() const { return m_setup; }

 protected:
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void buildChrome();
  void buildMenus();
  void buildListAndPanels();
  void applySettings(bool openFolderAfterDownload, bool showDropZone);
  void applySetupIni();
  void openDropZoneAtStart();
  void popUpMainMenu(const QPoint &globalPosition);
  bool confirm(const QString &question);
  void onTaskAdded(const QString &normalisedAddress);

  MainWindowSetup m_setup;
  TaskList *m_tasks = nullptr;
  std::unique_ptr<PipelineParts> m_parts;
  std::unique_ptr<DownloadPipeline> m_pipeline;
  std::unique_ptr<PageView> m_wbV;  // the verification check's page view
  chrome::WindowChrome *m_chrome = nullptr;
  chrome::PopupMenus *m_popups = nullptr;
  std::array<QMenu *, 5> m_menus{};
  chrome::PictureButton *m_imgMin = nullptr;
  chrome::PictureButton *m_imgExit = nullptr;
  chrome::PictureButton *m_imgURL = nullptr;
  QWidget *m_settingGap = nullptr;  // covers the Setting button while a task runs
  QLabel *m_lblSuggest = nullptr;
  QTreeView *m_lv = nullptr;
  QWidget *m_picPro = nullptr;
  QWidget *m_imgPro = nullptr;
  QWidget *m_picV = nullptr;
  TrayIcon *m_tray = nullptr;
  ClipboardWatcher *m_watcher = nullptr;
  CompletionSound *m_sound = nullptr;
  VerificationCheck *m_verification = nullptr;
  DropZone *m_dropZone = nullptr;
  QPointer<AddDialog> m_addDialog;
  QPointer<SettingsDialog> m_settingsDialog;
  QPointer<SuggestDialog> m_suggestDialog;
  QPointer<QWidget> m_urlHelpDialog;
  std::function<void()> m_endProgram;
};

}  // namespace quillon
