/*
 * Builds and runs the downloader's skinned main window. The constructor draws the background and
 * builds the toolbar, menus, task list view and panels, then makes the tray icon, completion sound
 * and clipboard watcher; startUp must follow it to create the verification check, prepare folders,
 * apply setup.ini and show the window. Toolbar buttons report a Command number through the window
 * chrome to runCommand, and menu items added with a command carry the same numbers. The Add,
 * Settings, Suggest and URL-help dialogs are made on first use and reused. The download pipeline
 * works on the task list and calls back into this window through its PipelineDisplay methods to
 * draw progress, the drop zone and notices.
 */
#include "downloader/app/ui/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "common/chrome/glyph_button.h"
#include "common/chrome/menu_msg.h"
#include "common/chrome/picture_button.h"
#include "common/chrome/popup_menus.h"
#include "common/chrome/window_chrome.h"
#include "common/core/app_paths.h"
#include "common/core/single_instance.h"
#include "downloader/analysis/ui/verification_check.h"
#include "downloader/analysis/verification_marker.h"
#include "downloader/app/download_pipeline.h"
#include "downloader/app/pipeline_parts.h"
#include "downloader/app/setup_ini.h"
#include "downloader/app/task_list.h"
#include "downloader/app/ui/artwork.h"
#include "downloader/app/ui/completion_sound.h"
#include "downloader/app/ui/main_layout.h"
#include "downloader/app/ui/program_info.h"
#include "downloader/app/ui/settings_dialog.h"
#include "downloader/app/ui/suggest_dialog.h"
#include "downloader/app/ui/tray_icon.h"
#include "downloader/app/ui/url_help_dialog.h"
#include "downloader/intake/ui/add_dialog.h"
#include "downloader/intake/ui/clipboard_watcher.h"
#include "downloader/intake/ui/drop_zone.h"
#include "downloader/process/end_processes_by_name.h"

namespace quillon {

namespace {

using chrome::PictureButton;
using PictureLook = PictureButton::Look;

// Indexed by toolbar button, and the button index equals its Command number, so entry 3 is the
// Setting button's tip.
constexpr std::array<const char *, 6> kToolbarTips{{
    "Add a new download URL",
    "Remove file from list",
    "Converter",
    "Setting",
    "Help",
    "Exit",
}};
// Entry i belongs to menu title i, which opens m_menus[i]; the Main menu, index 4, has no title
// and so no tip.
constexpr std::array<const char *, 4> kMenuTitleTips{{
    "File Menu",
    "Converter",
    "Preferences",
    "About Quillon",
}};

// Column widths of `LV` in design pixels.
constexpr std::array<int, 6> kColumnWidths{{170, 150, 64, 72, 44, 220}};

}  // namespace

// m_endProgram defaults to leaving the event loop with exit code 0; tests swap it through
// setEndProgram.
MainWindow::MainWindow(const MainWindowSetup &setup, QWidget *parent)
    : chrome::SkinnedWindow(parent),
      m_setup(setup),
      m_tasks(new TaskList(this)),
      m_parts(std::make_unique<PipelineParts>()),
      m_endProgram([] { QCoreApplication::exit(0); }) {
  // Made in the body because it needs the task list and the parts built above; it keeps this
  // window as its display, which is why the destructor resets it before anything else.
  m_pipeline = std::make_unique<DownloadPipeline>(*m_tasks, m_parts->wb, m_parts->Inet1,
                                                  m_parts->ffmpegDOS, *this);
  setWindowTitle(QString::fromLatin1(kProductName));
  setWindowIcon(art::AppIcon());
  // The background already shows every toolbar button and menu title in its plain look, so the
  // buttons added later carry only hover and pressed pictures.
  setBackground(art::MainBackground(), layout::kMainWindow);
  buildChrome();
  buildMenus();
  buildListAndPanels();
  m_tray = new TrayIcon(this);
  connect(m_tray, &TrayIcon::showMainWindowRequested, this, &MainWindow::restore);
  connect(m_tray, &TrayIcon::menuRequested, this, &MainWindow::popUpMainMenu);
  // CompletionSound checks this path for existence on each play, so a sound file that appears
  // after start-up is still picked up.
  m_sound = new CompletionSound(JoinPath(m_setup.appDir, QStringLiteral("sound/sound.wav")), this);
  m_watcher = new ClipboardWatcher(m_setup.videoSiteDomain, this);
  // The drop zone feeds the same slot, so a copied address and a dropped one take the same path
  // into the Add dialog.
  connect(m_watcher, &ClipboardWatcher::addressFound, this, &MainWindow::openAddDialogWith);
}

MainWindow::~MainWindow() {
  // The pipeline draws on this window: it goes first.
  m_pipeline.reset();
  // Deleted before m_wbV because the check was given a reference to that page view in startUp;
  // both are still null, and these lines do nothing, when startUp never ran.
  delete m_verification;
  m_wbV.reset();
  // The drop zone and the Add dialog are windows of their own.
  delete m_dropZone;
  // m_addDialog is a QPointer, so a dialog already destroyed elsewhere reads as null here and the
  // delete does nothing.
  delete m_addDialog;
}

bool MainWindow::openFolderAfterDownload() const {
  // The open-folder flag lives in the pipeline, which reads it after a download; the window only
  // forwards to it.
  return m_pipeline->OpenFolderAfterDownload();
}

void MainWindow::setOpenFolderAfterDownload(bool open) {
  m_pipeline->setOpenFolderAfterDownload(open);
}

AddDialog *MainWindow::addDialog() const {
  return m_addDialog;
}
SettingsDialog *MainWindow::settingsDialog() const {
  return m_settingsDialog;
}
SuggestDialog *MainWindow::suggestDialog() const {
  return m_suggestDialog;
}
QWidget *MainWindow::urlHelpDialog() const {
  return m_urlHelpDialog;
}

void MainWindow::buildChrome() {
  m_chrome = new chrome::WindowChrome(this);
  // Each button gets only its hover and pressed drawings; the object names imgButton0..imgButton5
  // let tests find a button by its command number.
  for (int i = 0; i < 6; ++i) {
    PictureButton *button = m_chrome->addToolbarButton(layout::kToolbarButtons[i],
                                                       art::ToolbarButton(i, art::Look::Hover),
                                                       art::ToolbarButton(i, art::Look::Pressed));
    button->setToolTip(QString::fromLatin1(kToolbarTips[i]));
    button->setObjectName(QStringLiteral("imgButton%1").arg(i));
  }
  connect(m_chrome, &chrome::WindowChrome::command, this, &MainWindow::runCommand);
  // The background draws every button; a button taken away is covered.
  m_settingGap = new PictureButton(this, layout::kToolbarButtons[kSettingCommand], art::Art(),
                                   art::Art(), art::ToolbarGap(kSettingCommand));
  m_settingGap->setObjectName(QStringLiteral("settingGap"));
  // Hidden until setSettingButtonVisible(false) swaps it in for the Setting button, keeping the
  // background's drawing of that button out of sight.
  m_settingGap->hide();
  // Only closing the File menu (title 0) hands activation and focus back to the window; the other
  // titles leave focus where it is.
  connect(m_chrome, &chrome::WindowChrome::menuClosed, this, [this](int title) {
    if (title == 0) {
      activateWindow();
      setFocus();
    }
  });

  m_imgMin = chrome::AddGlyphButton(this, layout::kMinimise, art::MinimiseGlyph(art::Look::Hover),
                                    art::MinimiseGlyph(art::Look::Pressed),
                                    QStringLiteral("Minimize"));
  m_imgMin->setObjectName(QStringLiteral("imgMin"));
  connect(m_imgMin, &PictureButton::clicked, this, &QWidget::showMinimized);
  m_imgExit = chrome::AddGlyphButton(this, layout::kClose, art::CloseGlyph(art::Look::Hover),
                                     art::CloseGlyph(art::Look::Pressed), QStringLiteral("Exit"));
  m_imgExit->setObjectName(QStringLiteral("imgExit"));
  // QWidget::close goes through closeEvent, which only hides the window, so this glyph never ends
  // the program; only exitProgram does.
  connect(m_imgExit, &PictureButton::clicked, this, &QWidget::close);
}

void MainWindow::buildMenus() {
  // Items added by addCommandItem carry the toolbar's Command numbers; items added by addAction
  // call their slot directly.
  m_popups = new chrome::PopupMenus(m_chrome->menuMsg(), this);
  auto *file = m_popups->addMenu(QStringLiteral("File"));
  m_popups->addCommandItem(file, QStringLiteral("Add New(&A)"), kAddCommand);
  m_popups->addCommandItem(file, QStringLiteral("Remove(&R)"), kRemoveCommand);
  file->addSeparator();
  m_popups->addCommandItem(file, QStringLiteral("Exit(&E)"), kExitCommand);

  auto *tools = m_popups->addMenu(QStringLiteral("Tools"));
  m_popups->addCommandItem(tools, QStringLiteral("Converter(&C)"), kConverterCommand);
  tools->addAction(QStringLiteral("Youtube Browser(&B)"), this, &MainWindow::startBrowser);

  auto *settings = m_popups->addMenu(QStringLiteral("Settings"));
  m_popups->addCommandItem(settings, QStringLiteral("Setting(&S)"), kSettingCommand);

  auto *about = m_popups->addMenu(QStringLiteral("About"));
  m_popups->addCommandItem(about, QStringLiteral("Help(&H)"), kHelpCommand);
  about->addSeparator();
  about->addAction(QStringLiteral("About(&A)"), this, &MainWindow::showAbout);

  // Main has no title button; it pops up at a screen point from the tray icon and the drop zone
  // through popUpMainMenu.
  auto *main = m_popups->addMenu(QStringLiteral("Main"));
  main->addAction(QStringLiteral("Open/Hide Main Window(&M)"), this, &MainWindow::toggleVisibility);
  m_popups->addCommandItem(main, QStringLiteral("Add a New Video(&A)"), kAddCommand);
  m_popups->addCommandItem(main, QStringLiteral("Converter(&C)"), kConverterCommand);
  m_popups->addCommandItem(main, QStringLiteral("Setting(&S)"), kSettingCommand);
  main->addSeparator();
  main->addAction(QStringLiteral("About(&A)"), this, &MainWindow::showAbout);
  m_popups->addCommandItem(main, QStringLiteral("Exit(&E)"), kExitCommand);

  // The order matters: indices 0..3 pair with kMenuTitles in the loop below, and menuMain() reads
  // index 4.
  m_menus = {file, tools, settings, about, main};
  for (int i = 0; i < 4; ++i) {
    PictureButton *title =
        m_chrome->addMenuTitle(layout::kMenuTitles[i], art::MenuTitle(i, art::Look::Hover),
                               art::MenuTitle(i, art::Look::Pressed), m_menus[i]);
    title->setToolTip(QString::fromLatin1(kMenuTitleTips[i]));
    title->setObjectName(QStringLiteral("imgMenu%1").arg(i));
  }
}

void MainWindow::buildListAndPanels() {
  // The hover drawing is passed for both the hover and pressed looks, so pressing the area shows
  // no change; UrlHelpArea(false) is the area's unhovered drawing.
  m_imgURL = new PictureButton(this, layout::kUrlHelp, art::UrlHelpArea(true),
                               art::UrlHelpArea(true), art::UrlHelpArea(false));
  m_imgURL->setObjectName(QStringLiteral("imgURL"));
  m_imgURL->setCursor(Qt::PointingHandCursor);
  // Hover is set when the area reports a hover, and the plain look comes back only when the
  // pointer moves onto bare window face and the window reports backgroundHovered.
  connect(m_imgURL, &PictureButton::hovered, m_imgURL,
          [this] { m_imgURL->setLook(PictureLook::Hover); });
  connect(this, &chrome::SkinnedWindow::backgroundHovered, m_imgURL,
          [this] { m_imgURL->setLook(PictureLook::Plain); });
  connect(m_imgURL, &PictureButton::clicked, this, &MainWindow::openUrlHelp);

  // A read-only, single-row-selection view over the TaskList model; the pipeline and removeTask
  // depend on at most one selected row.
  m_lv = new QTreeView(this);
  m_lv->setObjectName(QStringLiteral("LV"));
  m_lv->setGeometry(layout::kListArea);
  m_lv->setRootIsDecorated(false);
  m_lv->setItemsExpandable(false);
  m_lv->setUniformRowHeights(true);
  m_lv->setAllColumnsShowFocus(true);
  m_lv->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_lv->setSelectionMode(QAbstractItemView::SingleSelection);
  m_lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_lv->setSortingEnabled(false);
  m_lv->setModel(m_tasks);
  m_lv->header()->setStretchLastSection(true);
  for (int column = 0; column < int(kColumnWidths.size()); ++column)
    m_lv->setColumnWidth(column, kColumnWidths[column]);
  // Stays hidden until the first task is added, when onTaskAdded shows it.
  m_lv->hide();

  m_picPro = new QWidget(this);
  m_picPro->setObjectName(QStringLiteral("picPro"));
  m_picPro->setGeometry(layout::kProgressPanel);
  m_picPro->setAutoFillBackground(true);
  m_picPro->setStyleSheet(QStringLiteral("#picPro { border: 1px solid #9fb6cc; }"));
  m_imgPro = new QWidget(m_picPro);
  m_imgPro->setObjectName(QStringLiteral("imgPro"));
  m_imgPro->setAutoFillBackground(true);
  QPalette strip = m_imgPro->palette();
  strip.setColor(QPalette::Window, QColor(47, 125, 205));
  m_imgPro->setPalette(strip);
  // The strip starts one pixel wide, and setProgressStripWidth never goes below 1, so a sliver of
  // it always shows while the panel is visible.
  m_imgPro->setGeometry(0, 0, 1, layout::kProgressPanel.height());
  // Shown and hidden only by the pipeline through setProgressPanelVisible.
  m_picPro->hide();

  // The notice panel of the verification check; the check only ever hides it.
  m_picV = new QLabel(QStringLiteral("Checking Verify Code, Please Wait..."), this);
  m_picV->setObjectName(QStringLiteral("PicV"));
  m_picV->setGeometry(layout::kNotice);
  m_picV->hide();

  m_lblSuggest = new QLabel(QStringLiteral("Report a Bug"), this);
  m_lblSuggest->setObjectName(QStringLiteral("lblSuggest"));
  m_lblSuggest->setGeometry(layout::kSuggest);
  m_lblSuggest->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  m_lblSuggest->setCursor(Qt::PointingHandCursor);
  m_lblSuggest->setMouseTracking(true);
  QFont link = m_lblSuggest->font();
  link.setUnderline(true);
  m_lblSuggest->setFont(link);
  // eventFilter gives the label its hover colour and its click; mouse tracking is on so it gets
  // MouseMove events with no button held.
  m_lblSuggest->installEventFilter(this);
  const auto suggestColour = [this](const QColor &colour) {
    QPalette palette = m_lblSuggest->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_lblSuggest->setPalette(palette);
  };
  suggestColour(art::kSuggestLink);
  // The link turns black under the pointer in eventFilter and takes the link colour back only when
  // the pointer reaches bare window face.
  connect(this, &chrome::SkinnedWindow::backgroundHovered, m_lblSuggest,
          [suggestColour] { suggestColour(art::kSuggestLink); });
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
  // Only the suggest label is filtered; every other watched object goes straight to the base
  // class.
  if (watched == m_lblSuggest) {
    if (event->type() == QEvent::MouseMove) {
      QPalette palette = m_lblSuggest->palette();
      palette.setColor(QPalette::WindowText, Qt::black);
      m_lblSuggest->setPalette(palette);
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
      openSuggest();
      // The release is consumed here, so the base filter never sees this click.
      return true;
    }
  }
  return chrome::SkinnedWindow::eventFilter(watched, event);
}

bool MainWindow::IsBrowserStart(const QStringList &arguments) {
  // True only for a single argument equal to kBrowserArgument; the same word next to any other
  // argument does not count.
  return arguments.size() == 1 && arguments.constFirst() == QLatin1String(kBrowserArgument);
}

void MainWindow::startUp(const QStringList &arguments) {
  // The check gets its own page view built on the pipeline parts' network; both stay alive until
  // the destructor deletes them in dependency order.
  m_wbV = std::make_unique<PageView>(&m_parts->network);
  m_verification = new VerificationCheck(m_setup.videoSiteHost, *m_wbV, this);
  connect(m_verification, &VerificationCheck::verificationDemanded, this,
          &MainWindow::showVerifyNotice);
  connect(m_verification, &VerificationCheck::reported, m_picV, &QWidget::hide);
  m_verification->start();
  MakeFolder(m_setup.dataDir);
  // This default true stands only until applySetupIni, right below, sets the value read from
  // setup.ini.
  setOpenFolderAfterDownload(true);
  applySetupIni();
  // The temp folder is made private to the user, unlike the data folder.
  MakeFolder(m_setup.tempDir, /*privateToUser=*/true);
  // An encoder left over from an earlier run is ended before the tray icon is added and the window
  // is shown.
  EndProcessesByName(m_setup.encoderImage);
  QCoreApplication::processEvents();
  m_tray->add();
  // With the browser argument the window is never shown here and the program runs from the tray
  // alone; the tray icon is added either way.
  const bool hidden = IsBrowserStart(arguments);
  if (!hidden) {
    centreOnScreen();
    show();
  }
}

void MainWindow::applySetupIni() {
  const StartupSettings settings = ReadStartupSettings(LoadSetupIni(m_setup.settingsDir));
  setOpenFolderAfterDownload(settings.openFolderAfterDownload);
  // With the option off the drop zone is not created at start-up at all.
  if (settings.openDropZone) openDropZoneAtStart();
}

void MainWindow::openDropZoneAtStart() {
  DropZone *zone = ensureDropZone();
  zone->place();
  zone->showIdleFace();
}

DropZone *MainWindow::ensureDropZone() {
  // Made on first use with no parent, as a top-level window of its own that the destructor
  // deletes; its three signals are therefore connected only once.
  if (!m_dropZone) {
    m_dropZone = new DropZone;
    connect(m_dropZone, &DropZone::textDropped, this, &MainWindow::openAddDialogWith);
    connect(m_dropZone, &DropZone::restoreRequested, this, &MainWindow::restore);
    connect(m_dropZone, &DropZone::menuRequested, this, &MainWindow::popUpMainMenu);
    m_dropZone->open();
  }
  return m_dropZone;
}

void MainWindow::closeEvent(QCloseEvent *event) {
  // Closing only hides: work goes on, the tray icon brings the window back.
  hide();
  event->ignore();
}

// --- commands ---------------------------------------------------------------

void MainWindow::runCommand(int command) {
  // Any number outside 0..5 falls to the default and does nothing.
  switch (command) {
    case kAddCommand:
      openAddDialog();
      break;
    case kRemoveCommand:
      removeTask();
      break;
    case kConverterCommand:
      startConverter();
      break;
    case kSettingCommand:
      openSettings();
      break;
    case kHelpCommand:
      openHelp();
      break;
    case kExitCommand:
      exitProgram();
      break;
    default:
      break;
  }
}

void MainWindow::openAddDialog() {
  // A null string means show and raise the dialog instead of handing it an address; the focus then
  // goes to the address box.
  openAddDialogWith(QString());
  if (m_addDialog) m_addDialog->txtURL()->setFocus();
}

void MainWindow::openAddDialogWith(const QString &text) {
  // Made on first use with no parent and reused; because m_addDialog is a QPointer, a dialog that
  // was destroyed reads as null and a fresh one is built with the same setup.
  if (!m_addDialog) {
    AddDialogSetup setup;
    setup.tasks = m_tasks;
    setup.mainWindow = this;
    setup.timerMsg = m_watcher->timerMsg();
    setup.videoSiteHost = m_setup.videoSiteHost;
    setup.appDir = m_setup.appDir;
    setup.settingsDir = m_setup.settingsDir;
    setup.tempDir = m_setup.tempDir;
    setup.saveDir = m_setup.saveDir;
    m_addDialog = new AddDialog(setup);
    connect(m_addDialog, &AddDialog::taskAdded, this, &MainWindow::onTaskAdded);
  }
  // Null and empty differ: any non-null text, even an empty one, goes to takeAddress, and the
  // dialog is not shown or raised from here.
  if (!text.isNull()) {
    m_addDialog->takeAddress(text);
  } else {
    m_addDialog->show();
    m_addDialog->raise();
    m_addDialog->activateWindow();
  }
}

void MainWindow::onTaskAdded(const QString &normalisedAddress) {
  // A changed `txtURL` starts an idle queue at once; Timer1 covers an
  // unchanged one.
  m_pipeline->setTxtURL(normalisedAddress);
  m_pipeline->EnableTimer1();
  // The list view stays hidden until this first added task.
  m_lv->show();
}

bool MainWindow::confirm(const QString &question) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kWarningTitle), question,
                  QMessageBox::Ok | QMessageBox::Cancel, isVisible() ? this : nullptr);
  return box.exec() == QMessageBox::Ok;
}

void MainWindow::removeTask() {
  // An empty list removes nothing and asks nothing.
  if (m_tasks->count() == 0) return;
  if (!confirm(QString::fromLatin1(kRemoveQuestion))) return;
  // Qt rows count from 0 while the pipeline is given a position counted from 1: a selected third
  // row (row 2) passes 3, and with no selection row 1 is removed.
  int row = 1;
  const QModelIndexList selected =
      m_lv->selectionModel() ? m_lv->selectionModel()->selectedRows() : QModelIndexList();
  if (!selected.isEmpty()) row = selected.constFirst().row() + 1;
  m_pipeline->RemoveTask(row);
}

void MainWindow::exitProgram() {
  // The question is asked and the helper and encoder processes are ended only while tasks remain;
  // with an empty list the program ends at once, and Cancel leaves everything as it was.
  if (m_tasks->count() > 0) {
    if (!confirm(QString::fromLatin1(kExitQuestion))) return;
    EndProcessesByName(m_setup.helperImage);
    EndProcessesByName(m_setup.encoderImage);
  }
  // The tray icon is removed before the program ends.
  m_tray->remove();
  m_endProgram();
}

void MainWindow::startConverter() {
  StartCompanion(QStringLiteral("converter"));
}

void MainWindow::startBrowser() {
  StartCompanion(QStringLiteral("browser"));
}

void MainWindow::openSettings() {
  // Parented to the window and made only once; its settingsApplied signal reaches applySettings.
  if (!m_settingsDialog) {
    m_settingsDialog = new SettingsDialog(m_setup.settingsDir, this);
    connect(m_settingsDialog, &SettingsDialog::settingsApplied, this, &MainWindow::applySettings);
  }
  m_settingsDialog->show();
  m_settingsDialog->raise();
  m_settingsDialog->activateWindow();
}

void MainWindow::applySettings(bool openFolderAfterDownload, bool showDropZone) {
  setOpenFolderAfterDownload(openFolderAfterDownload);
  // true creates the zone if needed and shows it; false hides an existing zone and never creates
  // one.
  if (showDropZone) {
    ensureDropZone()->show();
  } else if (m_dropZone) {
    m_dropZone->hide();
  }
}

void MainWindow::openHelp() {
  const QString help = JoinPath(m_setup.appDir, QStringLiteral("help.html"));
  // A missing help file does nothing, with no message.
  if (QFileInfo::exists(help)) QDesktopServices::openUrl(QUrl::fromLocalFile(help));
}

void MainWindow::toggleVisibility() {
  setVisible(!isVisible());
}

void MainWindow::restore() {
  // showNormal undoes a minimise and show undoes a hide; raise and activateWindow bring the window
  // in front of others.
  showNormal();
  show();
  raise();
  activateWindow();
}

void MainWindow::showAbout() {
  QMessageBox box(QMessageBox::Warning, QStringLiteral("About Quillon"),
                  QStringLiteral("%1 %2\nMade by the Quillon developers.\nAll rights reserved.")
                      .arg(QString::fromLatin1(kProductName), QString::fromLatin1(kProgramVersion)),
                  QMessageBox::Ok, isVisible() ? this : nullptr);
  box.exec();
}

void MainWindow::openSuggest() {
  // Made once and reused, like the settings dialog.
  if (!m_suggestDialog)
    m_suggestDialog =
        new SuggestDialog(m_setup.bugReportHost, QString::fromLatin1(kProgramVersion), this);
  m_suggestDialog->show();
  m_suggestDialog->raise();
  m_suggestDialog->activateWindow();
}

void MainWindow::openUrlHelp() {
  if (!m_urlHelpDialog) m_urlHelpDialog = new UrlHelpDialog(this);
  m_urlHelpDialog->show();
  m_urlHelpDialog->raise();
  m_urlHelpDialog->activateWindow();
}

void MainWindow::popUpMainMenu(const QPoint &globalPosition) {
  // QMenu::exec blocks until the menu closes.
  menuMain()->exec(globalPosition);
}

// --- displays -----------------------------------------------------------------

void MainWindow::setSettingButtonVisible(bool visible) {
  // The gap covers the button's place exactly while the button is hidden; if toolbarButton gives
  // null, only the gap is toggled.
  if (PictureButton *button = m_chrome->toolbarButton(kSettingCommand)) button->setVisible(visible);
  m_settingGap->setVisible(!visible);
}

void MainWindow::setProgressPanelVisible(bool visible) {
  m_picPro->setVisible(visible);
}

void MainWindow::setProgressStripWidth(int twips) {
  // Twips of the design at 15 per pixel; the panel is 4215 twips wide.
  const int full = layout::kProgressPanel.width();
  // The pipeline counts in twips at 15 per pixel: 2100 twips gives 140 pixels, 0 gives the 1-pixel
  // minimum, and 5000 (333 pixels) is clamped to the panel's 281.
  const int width = qBound(1, qRound(twips / 15.0), full);
  m_imgPro->setGeometry(0, 0, width, layout::kProgressPanel.height());
}

void MainWindow::setDropZoneBusy(bool busy) {
  // Calling any drop-zone display creates the zone on first use, even if the user never opened it.
  DropZone *zone = ensureDropZone();
  if (busy)
    zone->showBusyFace();
  else
    zone->showIdleFace();
}

void MainWindow::setDropZoneLabel(const QString &text) {
  ensureDropZone()->setProgressText(text);
}

void MainWindow::setDropZoneLabelVisible(bool visible) {
  DropZone *zone = ensureDropZone();
  if (visible)
    zone->showProgress();
  else
    zone->hideProgress();
}

void MainWindow::showVerifyNotice(const QString &checkPage) {
  // The box is modal, so the check page opens in the browser only after OK is pressed.
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kVerifyTitle), VerifyMessageText(),
                  QMessageBox::Ok, isVisible() ? this : nullptr);
  box.exec();
  QDesktopServices::openUrl(QUrl(checkPage));
}

void MainWindow::notifyTaskFailed(const FailedTaskNotice &notice) {
  // The first line is the file's path, the second the reason, and a third line names the kept file
  // only when keptFile is not empty.
  QString text = QStringLiteral("%1\n%2").arg(NativePath(notice.filePath), notice.reason);
  if (!notice.keptFile.isEmpty())
    text += QStringLiteral("\nThe download was kept as %1").arg(NativePath(notice.keptFile));
  m_tray->showMessage(QStringLiteral("Download failed"), text);
}

void MainWindow::playCompletionSound() {
  m_sound->play();
}

void MainWindow::openFolder(const QString &folder) {
  // An empty folder path opens nothing.
  if (!folder.isEmpty()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainWindow::repaintMainWindow() {
  update();
}

}  // namespace quillon
