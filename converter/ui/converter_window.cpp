/*
 * Builds and drives the converter's main window. The constructor places the skinned background,
 * six toolbar buttons and four menu titles on a WindowChrome. Its command signal reaches
 * runCommand, which sends numbers 0 to 5 to add, remove, startConverting, showSettings, help or
 * exit; the menu items carry the same numbers through the chrome's menuMsg. The loaded state is
 * the file label's text and the output path is m_txtOutPut: add sets both and presets the settings
 * panel from the output's target, and startConverting reads them and blocks until the encoder
 * ends. endRun then unloads the file, while m_converting refuses window closes for as long as a
 * run lasts.
 */
#include "converter/ui/converter_window.h"

#include "common/chrome/glyph_button.h"
#include "common/chrome/picture_button.h"
#include "common/chrome/popup_menus.h"
#include "common/chrome/window_chrome.h"
#include "common/core/app_paths.h"
#include "converter/core/coder_run.h"
#include "converter/core/converter_profiles.h"
#include "converter/ui/converter_art.h"
#include "converter/ui/file_label.h"
#include "converter/ui/progress_squares.h"
#include "converter/ui/settings_panel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>

namespace quillon::converter {
namespace {

using Look = chrome::PictureButton::Look;

// Looked up in the program folder by help(); if no such file is there, Help does nothing.
const QString kHelpFile = QStringLiteral("说明.txt");

// The file dialogs' filters: what the user reads, then the patterns, which
// take either case as the desktop the lists were written for did.
const QStringList kOpenFilters{
    QStringLiteral("FLV Files(*.FLV) (*.flv *.FLV)"),
    QStringLiteral("All(*.*) (*)"),
};
// runDialog preselects the first entry, but only the chosen file name decides the target, through
// ConverterTargetFor; the selected filter is never read.
const QStringList kSaveFilters{
    QStringLiteral("AVI Files(*.AVI) (*.avi *.AVI)"),
    QStringLiteral("WMV Files(*.wmv) - Zune/Pocket PC (*.wmv *.WMV)"),
    QStringLiteral("MOV Files(*.mov) - QuickTime (*.mov *.MOV)"),
    QStringLiteral("MP4 Files(*.mp4) - iPod/PSP/MP4 (*.mp4 *.MP4)"),
    QStringLiteral("3GP Files(*.3gp) - Mobile Phone (*.3gp *.3GP)"),
};

// A picture that belongs to the background as far as the mouse goes: the
// window can be dragged by it.
chrome::PictureButton *addPicture(QWidget *window, const QRect &geometry, const chrome::Art &art,
                                  const QString &name) {
  auto *picture = new chrome::PictureButton(window, geometry, {}, {}, art);
  picture->setObjectName(name);
  // Mouse events pass through to the window below, so a press on the picture drags the window as
  // the background does.
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Starts hidden; add() shows the loaded picture and startConverting() shows the wait picture.
  picture->hide();
  return picture;
}

QString runDialog(QFileDialog &dialog) {
  // Qt's own dialog, the same on every desktop, so that its behaviour (and a
  // test driving it) does not depend on the desktop's portal.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // With details hidden, the user sees only the text before the last parenthesised pattern list,
  // for example "FLV Files(*.FLV)".
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // value(0) gives an empty filter rather than failing when the list is empty.
  dialog.selectNameFilter(dialog.nameFilters().value(0));
  // Cancelling, or accepting with nothing selected, gives an empty string, which the callers take
  // as no choice.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

ConverterWindow::ConverterWindow(QWidget *parent)
    : SkinnedWindow(parent), m_openDocument([](const QString &path) {
        // This default hands the path to the desktop as a file URL; setDocumentOpener replaces it.
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
      }) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(QStringLiteral("Quillon Converter"));
  // The shape comes from the colour key of the background.
  setBackground(BackgroundArt(), kWindowSize);
  MakeFolder(DataDir());

  m_chrome = new chrome::WindowChrome(this);
  // A title's popup opens 17 pixels below the title's top edge.
  m_chrome->setMenuPopupOffset(kMenuPopupOffset);
  // Buttons are created in command order, so button i is command i; startConverting depends on
  // button 2 being Start converting.
  for (int i = 0; i < kToolbarButtons; ++i) {
    m_chrome
        ->addToolbarButton(ToolbarButtonRect(i), ToolbarButtonArt(i, Look::Hover),
                           ToolbarButtonArt(i, Look::Pressed))
        ->setObjectName(QStringLiteral("imgButton%1").arg(i));
  }
  // Must come after m_chrome exists, because the menus take its menuMsg and are attached as its
  // titles.
  buildMenus();
  connect(m_chrome, &chrome::WindowChrome::command, this, &ConverterWindow::runCommand);

  m_imgExit = chrome::AddGlyphButton(this, CloseGlyphRect(), CloseGlyphArt(Look::Hover),
                                     CloseGlyphArt(Look::Pressed), QStringLiteral("Exit"));
  m_imgExit->setObjectName(QStringLiteral("imgExit"));
  // The close glyph emits exitRequested directly and does not pass through closeEvent.
  connect(m_imgExit, &chrome::PictureButton::clicked, this, &ConverterWindow::exitRequested);

  m_lblFile = new FileLabel(this);
  m_lblFile->setGeometry(FileLabelRect());
  m_imgLoaded = addPicture(this, LoadedPictureRect(), LoadedArt(), QStringLiteral("imgLoaded"));
  m_imgWait = addPicture(this, WaitPictureRect(), WaitArt(), QStringLiteral("imgWait"));

  m_picSetting = new SettingsPanel(this);
  // Starting values for the parameter boxes; add() and the Default link later overwrite them from
  // the output's target.
  m_picSetting->setValues(ParameterBoxes::startValues());
  m_picSetting->hide();
  // OK and Cancel both only hide the panel; the boxes keep their current contents, and
  // startConverting reads them when a run starts.
  connect(m_picSetting, &SettingsPanel::okClicked, m_picSetting, &QWidget::hide);
  connect(m_picSetting, &SettingsPanel::cancelClicked, m_picSetting, &QWidget::hide);
  connect(m_picSetting, &SettingsPanel::defaultClicked, this, &ConverterWindow::applyDefault);

  // Leaving a link for the window background gives the panel no mouse move, so the background's
  // hover turns the links back to black.
  connect(this, &SkinnedWindow::backgroundHovered, this, [this] {
    m_picSetting->setLinksBlack();
  });

  m_squares = new ProgressSquares(this);
  m_timer1 = new QTimer(this);
  m_timer1->setObjectName(QStringLiteral("Timer1"));
  // One tick every 500 ms, so the marked square goes round all ten in 5 seconds.
  m_timer1->setInterval(500);
  connect(m_timer1, &QTimer::timeout, m_squares, &ProgressSquares::tick);
}

ConverterWindow::~ConverterWindow() = default;

// The numbers given to addCommandItem are runCommand's indices. About has no number and calls its
// slot directly.
void ConverterWindow::buildMenus() {
  m_popupMenus = new chrome::PopupMenus(m_chrome->menuMsg(), this);
  chrome::PopupMenus &pop = *m_popupMenus;

  QMenu *menuFile = pop.addMenu(QStringLiteral("File"));
  menuFile->setObjectName(QStringLiteral("menuFile"));
  pop.addCommandItem(menuFile, QStringLiteral("Add New(&A)"), 0);
  pop.addCommandItem(menuFile, QStringLiteral("Remove(&R)"), 1);
  menuFile->addSeparator();
  pop.addCommandItem(menuFile, QStringLiteral("Exit(&E)"), 5);

  QMenu *menuTools = pop.addMenu(QStringLiteral("Convert"));
  menuTools->setObjectName(QStringLiteral("menuTools"));
  pop.addCommandItem(menuTools, QStringLiteral("Start Converting(&C)"), 2);

  QMenu *menuSettings = pop.addMenu(QStringLiteral("Settings"));
  menuSettings->setObjectName(QStringLiteral("menuSettings"));
  pop.addCommandItem(menuSettings, QStringLiteral("Settings(&S)"), 3);

  QMenu *menuAbout = pop.addMenu(QStringLiteral("About"));
  menuAbout->setObjectName(QStringLiteral("menuAbout"));
  pop.addCommandItem(menuAbout, QStringLiteral("Help(&H)"), 4);
  menuAbout->addSeparator();
  menuAbout->addAction(QStringLiteral("About(&A)"), this, &ConverterWindow::about);

  // The order must match MenuTitleRect(i) and MenuTitleArt(i), which place and draw title i.
  QMenu *const menus[kMenuTitles] = {menuFile, menuTools, menuSettings, menuAbout};
  for (int i = 0; i < kMenuTitles; ++i) {
    m_chrome
        ->addMenuTitle(MenuTitleRect(i), MenuTitleArt(i, Look::Hover),
                       MenuTitleArt(i, Look::Pressed), menus[i])
        ->setObjectName(QStringLiteral("imgMenu%1").arg(i));
  }
}

void ConverterWindow::setDocumentOpener(std::function<void(const QString &)> opener) {
  m_openDocument = std::move(opener);
}

// An empty label text means no file is loaded; remove() and endRun() unload by clearing it.
QString ConverterWindow::inputPath() const {
  return m_lblFile->text();
}

void ConverterWindow::runCommand(int index) {
  switch (index) {
    case 0:
      add();
      break;
    case 1:
      remove();
      break;
    case 2:
      startConverting();
      break;
    case 3:
      showSettings();
      break;
    case 4:
      help();
      break;
    case 5:
      emit exitRequested();
      break;
    default:
      break;
  }
}

// icon is cast to QMessageBox::Icon; exec() is modal, so callers continue only after OK is
// pressed.
void ConverterWindow::showMessage(int icon, const QString &title, const QString &text) {
  QMessageBox box(QMessageBox::Icon(icon), title, text, QMessageBox::Ok, this);
  box.exec();
}

// Opens in the program folder and accepts only a file that already exists.
QString ConverterWindow::chooseInput() {
  QFileDialog dialog(this, QStringLiteral("Open"), AppDir());
  dialog.setObjectName(QStringLiteral("openDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(kOpenFilters);
  return runDialog(dialog);
}

QString ConverterWindow::chooseOutput() {
  QFileDialog dialog(this, QStringLiteral("Save as"), AppDir());
  dialog.setObjectName(QStringLiteral("saveDialog"));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Picking an existing file is accepted without asking whether to overwrite it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(kSaveFilters);
  return runDialog(dialog);
}

void ConverterWindow::add() {
  // Only one file at a time: a second Add is refused until Remove, or the end of a run, clears the
  // label.
  if (isLoaded()) {
    showMessage(QMessageBox::Warning, QStringLiteral("Warning"),
                QStringLiteral("FLV file was loaded, Click Remove button then add another."));
    return;
  }
  const QString input = chooseInput();
  // A cancelled dialog gives an empty path, which names no file either.
  if (!QFileInfo(input).isFile()) {
    showMessage(QMessageBox::Warning, QStringLiteral("Warning"),
                QStringLiteral("File is not exist"));
    return;
  }
  // The output is stored even when its dialog is cancelled; the else branch then leaves nothing
  // loaded.
  m_txtOutPut = chooseOutput();
  // input is already known to name a file here, so in practice only an empty output reaches the
  // else branch.
  if (!input.isEmpty() && !m_txtOutPut.isEmpty()) {
    ParameterBoxes values = m_picSetting->values();
    // The preset is applied to a copy of the boxes' values, then written back, so boxes the
    // profile leaves alone keep what the user typed.
    ApplyTargetProfileAfterAdd(ConverterTargetFor(m_txtOutPut), values);
    m_picSetting->setValues(values);
    m_lblFile->setPath(input);
    m_lblFile->show();
    m_imgLoaded->show();
    m_imgWait->hide();
  } else {
    m_lblFile->setPath(QString());
    m_imgLoaded->hide();
    m_imgWait->hide();
  }
}

void ConverterWindow::remove() {
  // m_txtOutPut is left as it is; the next Add overwrites it, and applyDefault keeps using it
  // until then.
  m_lblFile->setPath(QString());
  m_imgLoaded->hide();
  m_imgWait->hide();
}

void ConverterWindow::showSettings() {
  m_picSetting->show();
  m_picSetting->raise();
}

void ConverterWindow::help() {
  const QString path = JoinPath(AppDir(), kHelpFile);
  // Does nothing when the file is missing or the opener has been set to an empty function.
  if (QFileInfo(path).isFile() && m_openDocument) m_openDocument(path);
}

void ConverterWindow::about() {
  showMessage(QMessageBox::NoIcon, QStringLiteral("About"),
              QStringLiteral("Quillon Converter, made by the Quillon project.\n"
                             "Copyright (C) 2026 the Quillon project. All rights reserved."));
}

void ConverterWindow::applyDefault() {
  ParameterBoxes values = m_picSetting->values();
  // Uses the target of the last chosen output, even when no file is loaded at the moment.
  ApplyTargetProfileAfterDefault(ConverterTargetFor(m_txtOutPut), values);
  m_picSetting->setValues(values);
}

void ConverterWindow::startConverting() {
  if (!isLoaded()) {
    showMessage(QMessageBox::Warning, QStringLiteral("Warning"),
                QStringLiteral("Please click Add Button to add a FLV file"));
    return;
  }
  const QString input = inputPath();
  const QString output = m_txtOutPut;
  // The path label and loaded picture give way to the wait picture before the blocking work
  // starts.
  m_lblFile->hide();
  m_imgLoaded->hide();
  m_imgWait->show();
  // The Convert button was just pressed, so it is set back to its plain look before the window is
  // disabled.
  if (chrome::PictureButton *convert = m_chrome->toolbarButton(2)) convert->setLook(Look::Plain);
  // Two passes of the event loop let these look changes paint before the command is built and the
  // encoder blocks this method.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();

  const ParameterBoxes values = m_picSetting->values();
  // Only the video bitrate, screen size and frame rate texts go into the command; the target comes
  // from the output's name.
  const std::optional<QString> line =
      BuildConverterCommand(ConverterTargetFor(output), input, output, values.text[kVideoBitrate],
                            values.text[kScreenSize], values.text[kFrameRate]);
  if (!line) {
    // Nothing can be started for a name without a target; say so rather than
    // report a conversion that never happened.
    endRun();
    showMessage(QMessageBox::Warning, QStringLiteral("Warning"),
                QStringLiteral("Converting failed: the output file must end in .avi, .wmv, "
                               ".mov, .mp4 or .3gp, and this one does not:\n%1")
                    .arg(NativePath(output)));
    return;
  }
  // m_lstShell holds the single command line of the run; lstShell() shows it during the run and
  // endRun() empties it.
  m_lstShell.append(*line);

  m_converting = true;
  // Disabling the window stops all commands during the run; the squares stay coloured because
  // their colours are set for the Disabled group too.
  setEnabled(false);
  m_squares->setVisible(true);
  m_timer1->start();
  // The window keeps painting and the squares keep walking while the encoder
  // runs; the wait sleeps in the event loop rather than polling.
  const CoderOutcome outcome = RunCoderAndWait(m_lstShell.constFirst());
  // Done before the message, so the window is enabled again and the file is unloaded whatever the
  // outcome.
  endRun();

  // ConversionSucceeded judges the encoder's outcome together with the output path.
  if (ConversionSucceeded(outcome, output)) {
    showMessage(QMessageBox::Warning, QStringLiteral("OK"), QStringLiteral("Converting Complete."));
  } else {
    showMessage(QMessageBox::Warning, QStringLiteral("Warning"),
                QStringLiteral("Converting failed: no converted file was written to\n%1")
                    .arg(NativePath(output)));
  }
}

// After every run, good or failed, the input is unloaded; m_txtOutPut is kept.
void ConverterWindow::endRun() {
  m_imgWait->hide();
  m_lblFile->setPath(QString());
  m_lblFile->show();
  m_lstShell.clear();
  setEnabled(true);
  m_squares->setVisible(false);
  m_timer1->stop();
  m_converting = false;
}

void ConverterWindow::closeEvent(QCloseEvent *event) {
  // A run cannot be cancelled from the window; the encoder's end ends it.
  if (m_converting)
    event->ignore();
  else
    event->accept();
}

}  // namespace quillon::converter
