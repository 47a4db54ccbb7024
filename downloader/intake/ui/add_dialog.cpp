/*
 * Builds the Add New Download window and turns its input into a download task. Construction
 * creates the controls, pauses the clipboard timer, applies profile 0 and the opening values,
 * proposes a save path and disables the main window. Choosing a profile in cmbConvert runs
 * SelectProfile, which rewrites box states, values and the save path. start checks the address,
 * the parameters and the save path in that order, then creates and queues the task, writes
 * default.ini, emits taskAdded and closes; closeEvent undoes the pause and the disabling exactly
 * once.
 */
#include "downloader/intake/ui/add_dialog.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "common/core/app_paths.h"
#include "downloader/app/task_list.h"
#include "downloader/app/ui/art_button.h"
#include "downloader/app/ui/artwork.h"
#include "downloader/app/ui/main_layout.h"
#include "downloader/intake/download_task.h"
#include "downloader/intake/video_address.h"

namespace quillon {

namespace {

constexpr char kParametersIncomplete[] = "Please completely select convert parameters";

QLabel *AddCaption(QWidget *parent, const QString &text, const QRect &geometry) {
  auto *label = new QLabel(text, parent);
  label->setGeometry(geometry);
  return label;
}

// Where each parameter box sits: two columns, three rows.
QRect ParameterBoxPlace(int box) {
  // cmbVBR, cmbSize / cmbFPS, cmbAB / cmbAR, cmbAC
  static constexpr std::array<QPoint, kParameterBoxCount> kPlaces{
      {{20, 170}, {270, 170}, {20, 222}, {270, 222}, {20, 274}, {270, 274}}};
  // Boxes are placed by ParameterBox index: box 3 (cmbAB) gets a 230x26 rectangle at (270, 222),
  // and buildControls puts its caption 18 pixels above, at y 204.
  return QRect(kPlaces[box], QSize(230, 26));
}

}  // namespace

AddDialog::AddDialog(const AddDialogSetup &setup)
    : SkinnedDialog(layout::kAddWindow, QStringLiteral("Add New Download")),
      m_setup(setup),
      m_mainWindow(setup.mainWindow),
      m_timerMsg(setup.timerMsg) {
  setWindowIcon(art::AppIcon());
  closeGlyph()->setObjectName(QStringLiteral("ImgExit"));
  buildControls();
  if (m_timerMsg) m_timerMsg->stop();
  // After buildControls, cmbConvert already shows entry 0, so this call passes the index check and
  // applies profile 0 directly rather than through the change signal.
  SelectProfile(kProfileHdMp4);
  for (const ParameterSetting &value : kOpeningParameterValues) {
    QComboBox *box = m_boxes[value.box];
    // findText gives -1 for a text that is not in the list, and that would leave no entry
    // selected; every opening value is in its box's list.
    box->setCurrentIndex(box->findText(QString::fromLatin1(value.value)));
  }
  MakeFolder(m_setup.saveDir);
  // The paths of queued tasks count as taken, so the proposal never repeats a path already given
  // to a task.
  m_txtSave->setText(DefaultSavePath(kProfileHdMp4, m_setup.now(), m_setup.saveDir,
                                     m_setup.tasks ? m_setup.tasks->filePaths() : QStringList()));
  if (m_mainWindow) m_mainWindow->setEnabled(false);
  centreOnScreen();
}

AddDialog::~AddDialog() = default;

void AddDialog::buildControls() {
  m_txtURL = new QLineEdit(this);
  m_txtURL->setObjectName(QStringLiteral("txtURL"));
  m_txtURL->setGeometry(20, 42, 480, 28);
  m_txtURL->setAlignment(Qt::AlignCenter);
  QLabel *hint =
      AddCaption(this, QStringLiteral("Copy and Paste video URL here"), QRect(20, 72, 480, 16));
  hint->setObjectName(QStringLiteral("lblUrl"));
  hint->setAlignment(Qt::AlignCenter);
  hint->setStyleSheet(QStringLiteral("color: #5a6978;"));

  AddCaption(this, QString::fromLatin1(kAddDialogProfileCaption), QRect(20, 98, 480, 18));
  m_cmbConvert = new QComboBox(this);
  m_cmbConvert->setObjectName(QStringLiteral("cmbConvert"));
  m_cmbConvert->setGeometry(20, 116, 480, 26);
  for (const OutputProfileInfo &profile : kOutputProfiles)
    m_cmbConvert->addItem(QString::fromLatin1(profile.listText));

  for (int box = 0; box < kParameterBoxCount; ++box) {
    const ParameterBoxInfo &info = kParameterBoxes[box];
    const QRect place = ParameterBoxPlace(box);
    AddCaption(this, QString::fromLatin1(info.caption),
               QRect(place.left(), place.top() - 18, place.width(), 18));
    auto *combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(info.name));
    combo->setGeometry(place);
    // Editable with NoInsert: typed text stays in the edit field but is never added to the list,
    // so currentIndex can keep pointing at an entry whose text is no longer shown.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const char *entry : info.entries) combo->addItem(QString::fromLatin1(entry));
    m_boxes[box] = combo;
  }

  AddCaption(this, QStringLiteral("Save AS:"), QRect(20, 312, 200, 18));
  m_txtSave = new QLineEdit(this);
  m_txtSave->setObjectName(QStringLiteral("txtSave"));
  m_txtSave->setGeometry(20, 330, 440, 26);
  m_cmdBrowse = new ArtButton(QRect(466, 330, 34, 26), art::BrowseButton, this);
  m_cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
  m_cmdBrowse->setToolTip(QStringLiteral("Save As"));
  QLabel *note = AddCaption(this, QStringLiteral("Auto Save as HQ When HD Video is not available"),
                            QRect(20, 362, 480, 16));
  note->setObjectName(QStringLiteral("Label10"));
  note->setStyleSheet(QStringLiteral("color: #5a6978;"));

  m_cmdStart = addButton(layout::kAddStart, QStringLiteral("Start"));
  m_cmdStart->setObjectName(QStringLiteral("cmdStart"));
  m_cmdBack = addButton(layout::kAddBack, QStringLiteral("Back"));
  m_cmdBack->setObjectName(QStringLiteral("cmdBack"));

  // Connected only after every list is filled: adding the first profile entry changes the current
  // index, and SelectProfile would then reach m_boxes before the boxes exist.
  connect(m_cmbConvert, &QComboBox::currentIndexChanged, this, &AddDialog::SelectProfile);
  connect(m_cmdBrowse, &QAbstractButton::clicked, this, &AddDialog::browse);
  connect(m_cmdStart, &QAbstractButton::clicked, this, &AddDialog::start);
  connect(m_cmdBack, &QAbstractButton::clicked, this, &QWidget::close);
  connect(m_txtURL, &QLineEdit::returnPressed, this, &AddDialog::start);
  setTabOrder(m_txtURL, m_cmbConvert);
}

void AddDialog::takeAddress(const QString &address) {
  m_txtURL->setText(address);
  show();
  raise();
  activateWindow();
}

void AddDialog::SelectProfile(int profile) {
  // Called directly with another index, this only moves the combo; the change signal comes back in
  // with the matching index, so the work below runs once.
  if (m_cmbConvert->currentIndex() != profile) {
    // Selecting the entry comes back here through the change signal.
    m_cmbConvert->setCurrentIndex(profile);
    return;
  }
  const ProfileSelection selection = quillon::SelectProfile(profile);
  for (int box = 0; box < kParameterBoxCount; ++box)
    m_boxes[box]->setEnabled(selection.enabled[box]);
  // Disabled boxes still take their values. For MP3, AB gets the edit text "192", which is not in
  // its list, while AR and AC select entries.
  for (const ParameterSetting &value : selection.values) {
    QComboBox *box = m_boxes[value.box];
    const QString text = QString::fromLatin1(value.value);
    if (value.selectsEntry)
      box->setCurrentIndex(box->findText(text));
    else
      box->setEditText(text);
  }
  m_txtSave->setText(DefaultSavePath(profile, m_setup.now(), m_setup.saveDir,
                                     m_setup.tasks ? m_setup.tasks->filePaths() : QStringList()));
}

ConversionParameters AddDialog::parameters() const {
  ConversionParameters p;
  p.vbr = m_boxes[kBoxVBR]->currentText();
  p.size = m_boxes[kBoxSize]->currentText();
  p.fps = m_boxes[kBoxFPS]->currentText();
  p.ab = m_boxes[kBoxAB]->currentText();
  p.ar = m_boxes[kBoxAR]->currentText();
  p.ac = m_boxes[kBoxAC]->currentText();
  // An entry counts as selected only while the box shows it; typing into the
  // box leaves no entry selected.
  const QComboBox *ac = m_boxes[kBoxAC];
  // If "Stereo" (index 1) is shown, acSelected is 1. If the user typed "stereo", the index stays 1
  // but the texts differ, so acSelected is -1 and the command gets "-ac 0".
  p.acSelected = ac->currentIndex() >= 0 && ac->itemText(ac->currentIndex()) == ac->currentText()
                     ? ac->currentIndex()
                     : -1;
  return p;
}

void AddDialog::refuse(const QString &text) {
  QMessageBox box(QMessageBox::Warning, QString::fromLatin1(kAddressRefusalTitle), text,
                  QMessageBox::Ok, this);
  box.exec();
}

bool AddDialog::browse() {
  const int profile = m_cmbConvert->currentIndex();
  QFileDialog dialog(this, QString::fromLatin1(kSaveDialogTitle), QDir::currentPath(),
                     ProfileFileFilter(profile));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog is used instead of the platform's. It opens in the process's current directory
  // with only the current profile's filter.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // If the dialog is cancelled or returns no file, the save path stays as it was and the caller
  // gets false.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  m_txtSave->setText(ApplySaveExtension(dialog.selectedFiles().constFirst(), profile));
  return true;
}

void AddDialog::start() {
  // Checks stop at the first failure. A bad address or incomplete parameters bring a warning; an
  // empty save path opens the save dialog instead.
  const AddressCheck check = CheckVideoAddress(m_txtURL->text());
  if (check != AddressCheck::Ok) {
    refuse(AddressCheckMessage(check));
    return;
  }
  const ConversionParameters params = parameters();
  if (!params.complete()) {
    refuse(QString::fromLatin1(kParametersIncomplete));
    return;
  }
  if (m_txtSave->text().isEmpty()) {
    // The user presses Start again once a path is chosen.
    browse();
    return;
  }
  // The normalised address replaces the typed one before the task is made, so the task and
  // taskAdded get the same text.
  m_txtURL->setText(NormaliseVideoAddress(m_txtURL->text(), m_setup.videoSiteHost));
  const CreatedTask created =
      CreateDownloadTask(m_txtURL->text(), m_cmbConvert->currentIndex(), params, m_txtSave->text(),
                         m_setup.now(), m_setup.appDir, m_setup.tempDir);
  if (m_setup.tasks) m_setup.tasks->append(created.task);
  WriteDefaultIni(created.defaultIniLine, m_setup.settingsDir);
  emit taskAdded(m_txtURL->text());
  close();
}

void AddDialog::closeEvent(QCloseEvent *event) {
  // The guard makes the restore steps run only once, even if closeEvent is delivered again; start
  // and Back both close through here.
  if (!m_closed) {
    m_closed = true;
    // An emptied clipboard keeps the watcher from opening the dialog again for
    // the same address.
    if (QClipboard *clipboard = QGuiApplication::clipboard()) clipboard->clear();
    if (m_timerMsg) m_timerMsg->start();
    if (m_mainWindow) m_mainWindow->setEnabled(true);
  }
  SkinnedDialog::closeEvent(event);
}

}  // namespace quillon
