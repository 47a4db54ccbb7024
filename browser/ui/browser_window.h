#pragma once

#include "common/chrome/skinned_window.h"

class QLabel;
class QLineEdit;
class QWebEngineView;

namespace quillon::chrome {
class PictureButton;
}

namespace quillon::browser {

class ThemedButton;

// The browser's one window: the video site in a web view, the address of the
// page shown with its verdict, the loading progress, the site's search, and
// the hand-off of a video page's address to the downloader through the
// clipboard. A skinned window: frameless, the see-through colour of its
// background picture cut out of its shape, dragged by its background.
//
// Controls carry their object names ("txtURL", "wbSearch", "txtsearch",
// "cmdSearch", "cmdDown", "cmdExit", "lblUrl", "Label4", "imgMin", "imgExit").
// REQUIRES: a QApplication, made after PrepareWebEngineEnvironment().
class BrowserWindow final : public chrome::SkinnedWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(BrowserWindow)

 public:
  // siteHost: VideoSiteHost, the home page and the base of every search.
  explicit BrowserWindow(const QString &siteHost, QWidget *parent = nullptr);
  ~BrowserWindow() override;

  // Opens the site's home page in the web view.
  void openHomePage();

  // True while the search box has the keyboard focus.
  bool searchBoxFocused() const { return m_searchBoxFocused; }

 signals:
  // The user asked to end the browser (the Exit button or the close glyph).
  void exitRequested();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void buildControls();
  void applyVerdict();
  void showLoadProgress(int percent);
  void showLoadFinished(bool ok);
  void runSearch();
  void handOff();
  QString shownAddress() const;

  QString m_siteHost;
  bool m_searchBoxFocused = false;

  QLineEdit *txtURL = nullptr;
  QWebEngineView *wbSearch = nullptr;
  QLineEdit *txtsearch = nullptr;
  ThemedButton *cmdSearch = nullptr;
  ThemedButton *cmdDown = nullptr;
  ThemedButton *cmdExit = nullptr;
  QLabel *lblUrl = nullptr;
  QLabel *Label4 = nullptr;
  chrome::PictureButton *imgMin = nullptr;
  chrome::PictureButton *imgExit = nullptr;
};

}  // namespace quillon::browser
