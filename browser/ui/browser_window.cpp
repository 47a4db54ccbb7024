/*
 * Builds the browser window's controls at fixed places and wires the web view, address box, search
 * box and buttons together. The web view's progress and finish signals write the page's address
 * into the address box. Each address change re-runs the verdict, which captions and colours the
 * verdict label and enables or disables Download. A search builds an address from the search box
 * and loads it, and Download copies a video-page address to the clipboard. An event filter on the
 * search box tracks its focus, which gates Enter, and clears the placeholder on a click.
 */
#include "browser/ui/browser_window.h"

#include "browser/core/address_verdict.h"
#include "browser/core/browser_texts.h"
#include "browser/core/load_progress.h"
#include "browser/core/search_address.h"
#include "browser/ui/browser_layout.h"
#include "browser/ui/quiet_page.h"
#include "browser/ui/themed_button.h"
#include "browser/ui/window_art.h"
#include "common/chrome/glyph_button.h"
#include "common/chrome/picture_button.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace quillon::browser {
namespace {

// Turns one of the Latin-1 constants from browser_texts.h into a QString.
QString text(const char *latin1) {
  return QString::fromLatin1(latin1);
}

// Each helper makes a named, centred, positioned child that its parent owns by Qt's parent-child
// rule.
QLineEdit *centredTextBox(const QString &name, const QString &initial, const QRect &place,
                          QWidget *parent) {
  auto *box = new QLineEdit(initial, parent);
  box->setObjectName(name);
  box->setAlignment(Qt::AlignCenter);
  box->setGeometry(place);
  return box;
}

QLabel *label(const QString &name, const QString &caption, const QRect &place, QWidget *parent) {
  auto *lbl = new QLabel(caption, parent);
  lbl->setObjectName(name);
  lbl->setAlignment(Qt::AlignCenter);
  lbl->setGeometry(place);
  return lbl;
}

ThemedButton *button(const QString &name, const char *caption, const QRect &place,
                     QWidget *parent) {
  auto *b = new ThemedButton(text(caption), parent);
  b->setObjectName(name);
  b->setGeometry(place);
  return b;
}

}  // namespace

BrowserWindow::BrowserWindow(const QString &siteHost, QWidget *parent)
    : chrome::SkinnedWindow(parent), m_siteHost(siteHost) {
  setWindowTitle(text(kWindowTitle));
  setBackground(BrowserBackground(), layout::kWindow);
  buildControls();
  centreOnScreen();
  // The address box gets its first text before textChanged is connected, so the verdict for the
  // home address runs here once, after every control it touches exists.
  applyVerdict();
}

BrowserWindow::~BrowserWindow() = default;

void BrowserWindow::buildControls() {
  txtURL = centredTextBox(QStringLiteral("txtURL"), m_siteHost, layout::kUrlBox, this);
  // Every change of the address box, typed or set by a page load, re-runs the verdict.
  connect(txtURL, &QLineEdit::textChanged, this, &BrowserWindow::applyVerdict);

  lblUrl = label(QStringLiteral("lblUrl"), text(kUrlNotAvailable), layout::kUrlVerdict, this);
  // The verdict label starts hidden; applyVerdict keeps its text and colour current while it is
  // hidden.
  lblUrl->setVisible(false);
  Label4 = label(QStringLiteral("Label4"), text(kProgressInitial), layout::kProgress, this);

  wbSearch = new QWebEngineView(this);
  wbSearch->setObjectName(QStringLiteral("wbSearch"));
  // The page is parented to the view, so it is deleted with the view.
  wbSearch->setPage(new QuietPage(QWebEngineProfile::defaultProfile(), wbSearch));
  wbSearch->setGeometry(layout::kWebView);
  connect(wbSearch, &QWebEngineView::loadProgress, this, &BrowserWindow::showLoadProgress);
  connect(wbSearch, &QWebEngineView::loadFinished, this, &BrowserWindow::showLoadFinished);

  txtsearch = centredTextBox(QStringLiteral("txtsearch"), text(kSearchPlaceholder),
                             layout::kSearchBox, this);
  // Routes the search box's focus and mouse events through eventFilter below.
  txtsearch->installEventFilter(this);
  // Enter searches only while the search box has the focus; Enter in the
  // address box or on the page does nothing here.
  connect(txtsearch, &QLineEdit::returnPressed, this, [this] {
    if (m_searchBoxFocused) runSearch();
  });

  cmdSearch = button(QStringLiteral("cmdSearch"), kSearchCaption, layout::kSearchButton, this);
  connect(cmdSearch, &ThemedButton::clicked, this, &BrowserWindow::runSearch);
  cmdDown = button(QStringLiteral("cmdDown"), kDownCaption, layout::kDownButton, this);
  cmdDown->setGlyph(DownloadIcon());
  connect(cmdDown, &ThemedButton::clicked, this, &BrowserWindow::handOff);
  cmdExit = button(QStringLiteral("cmdExit"), kExitCaption, layout::kExitButton, this);
  cmdExit->setGlyph(ExitIcon());
  // The Exit button and the close glyph both only emit exitRequested; main connects that signal to
  // quitting the application.
  connect(cmdExit, &ThemedButton::clicked, this, &BrowserWindow::exitRequested);

  // The glyphs' plain look is their faint plate; pressed looks as hovered.
  imgMin = chrome::AddGlyphButton(this, layout::kMinGlyph, MinimizeGlyph(true),
                                  MinimizeGlyph(true), text(kMinimizeTip), MinimizeGlyph(false));
  imgMin->setObjectName(QStringLiteral("imgMin"));
  imgMin->setCursor(Qt::PointingHandCursor);
  connect(imgMin, &chrome::PictureButton::clicked, this, &QWidget::showMinimized);
  imgExit = chrome::AddGlyphButton(this, layout::kExitGlyph, CloseGlyph(true), CloseGlyph(true),
                                   text(kExitTip), CloseGlyph(false));
  imgExit->setObjectName(QStringLiteral("imgExit"));
  imgExit->setCursor(Qt::PointingHandCursor);
  connect(imgExit, &chrome::PictureButton::clicked, this, &BrowserWindow::exitRequested);

  // The tab chain set here runs address box, search box, Search, Download, Exit.
  setTabOrder(txtURL, txtsearch);
  setTabOrder(txtsearch, cmdSearch);
  setTabOrder(cmdSearch, cmdDown);
  setTabOrder(cmdDown, cmdExit);
}

void BrowserWindow::openHomePage() {
  // Only loads the page; the address box is filled later by the load signals.
  wbSearch->setUrl(QUrl(m_siteHost, QUrl::TolerantMode));
}

QString BrowserWindow::shownAddress() const {
  // The address as the engine requested it, percent-encoded, which is also
  // the form the downloader reads from the clipboard.
  return wbSearch->url().toString(QUrl::FullyEncoded);
}

// A video-page address gets a black caption and an enabled Download button; anything else,
// including an address ending in "watch?v=", gets a red caption and a disabled button.
void BrowserWindow::applyVerdict() {
  const QString address = txtURL->text();
  const bool video = IsVideoPageAddress(address);
  lblUrl->setText(VerdictCaption(address));
  QPalette palette = lblUrl->palette();
  palette.setColor(QPalette::WindowText, video ? QColor(0, 0, 0) : QColor(255, 0, 0));
  lblUrl->setPalette(palette);
  cmdDown->setEnabled(video);
}

void BrowserWindow::showLoadProgress(int percent) {
  // The address box follows the engine on every progress step before the caption check, so it is
  // updated even when no caption is shown.
  txtURL->setText(shownAddress());
  // The engine reports its progress as a percentage already.
  const auto caption = ProgressCaption(percent, 100);
  // ProgressCaption gives nothing above 100, and such a step leaves the label as it was.
  if (!caption) return;
  Label4->setText(*caption);
  applyVerdict();
}

void BrowserWindow::showLoadFinished(bool ok) {
  // A page that failed to load leaves the label and the address as they were.
  if (!ok) return;
  // On success the label shows the finished text and the address box takes the final address,
  // which re-runs the verdict through textChanged.
  Label4->setText(text(kProgressFinished));
  txtURL->setText(shownAddress());
}

void BrowserWindow::runSearch() {
  const auto address = SearchAddress(m_siteHost, txtsearch->text());
  // Nothing loads while the box holds its placeholder; otherwise the search address replaces the
  // current page.
  if (address) wbSearch->setUrl(*address);
}

void BrowserWindow::handOff() {
  const QString address = txtURL->text();
  if (!IsVideoPageAddress(address)) {
    // A non-video address only reveals the verdict label, which nothing in this class hides again.
    lblUrl->setVisible(true);
    return;
  }
  // The downloader's clipboard watcher picks the address up from here.
  QGuiApplication::clipboard()->setText(address, QClipboard::Clipboard);
}

// Only the search box's events are examined here; every event, for any watched object, still goes
// on to SkinnedWindow's filter, and its answer is returned.
bool BrowserWindow::eventFilter(QObject *watched, QEvent *event) {
  if (watched == txtsearch) {
    switch (event->type()) {
      // The flag mirrors the box's focus so the returnPressed handler can ignore Enter that
      // arrives while the box is not focused.
      case QEvent::FocusIn:
        m_searchBoxFocused = true;
        break;
      case QEvent::FocusOut:
        m_searchBoxFocused = false;
        break;
      case QEvent::MouseButtonPress:
        // A click clears the placeholder; focus gained by the keyboard keeps it.
        if (IsSearchPlaceholder(txtsearch->text())) txtsearch->clear();
        break;
      default:
        break;
    }
  }
  return chrome::SkinnedWindow::eventFilter(watched, event);
}

}  // namespace quillon::browser
