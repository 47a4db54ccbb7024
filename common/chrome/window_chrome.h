#pragma once

#include "common/chrome/art.h"

#include <QObject>
#include <QRect>
#include <QVector>

class QMenu;

// The toolbar and the menu titles of a skinned main window, with the state
// that ties their looks together:
//   `ButtonHeld`: true from the press of a toolbar button until its release,
//     and while a menu title's popup is open; hover looks are not applied
//     meanwhile.
//   `FromMenu`: set when a command arrives through the window's `menuMsg`,
//     read and cleared by the release step it runs.
//
// Toolbar button i:
//   press (any button): every button plain, button i pressed, ButtonHeld set.
//   hover: unless ButtonHeld, every button plain and button i in hover look.
//   release (any button, wherever the pointer is): the release step below.
// Release step (releaseToolbarButton): every button plain; button i in its
// hover look unless FromMenu; FromMenu cleared; pending events run once;
// ButtonHeld cleared; `command(i)` emitted. So the command runs even when the
// pointer left the button before the release, and for the right button too; a
// command that came from a menu leaves every button plain.
//
// Menu title i:
//   press: every title plain, title i pressed, ButtonHeld set, its popup menu
//     opened modally with its top-left corner at the title's left edge and
//     popupOffset pixels below the title's top edge; when the menu has closed
//     (after the chosen item's action ran) `menuClosed(i)` is emitted, then
//     ButtonHeld cleared.
//   hover: unless ButtonHeld, every title plain and title i in hover look.
//   release: every title plain, title i hover, pending events run once,
//     ButtonHeld cleared.
//
// The `menuMsg` change handler: sets FromMenu; when the last character of the
// new text is a digit naming a toolbar button, runs the release step for it.
//
// A mouse move over the bare background puts every button and title back to
// plain (the window's own extras listen to SkinnedWindow::backgroundHovered).
//
// Everything runs on the GUI thread. `command` and popup actions may run nested
// event loops (message boxes, a conversion); the chrome's state is consistent
// before each is entered.
namespace quillon::chrome {

class MenuMsg;
class PictureButton;
class SkinnedWindow;

class WindowChrome final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(WindowChrome)

 public:
  // REQUIRES: window outlives this object (it is this object's parent).
  explicit WindowChrome(SkinnedWindow *window);

  // Toolbar button with index toolbarButtonCount(), a child of the window at
  // geometry. Its plain look is empty: the background draws the button.
  PictureButton *addToolbarButton(const QRect &geometry, const Art &hover, const Art &pressed);
  // Menu title with index menuTitleCount(), popping up menu (not owned).
  PictureButton *addMenuTitle(const QRect &geometry, const Art &hover, const Art &pressed,
                              QMenu *menu);

  // Distance in logical pixels from a title's top edge to its popup's top edge
  // (20 in the downloader, 17 in the converter). Default 20.
  void setMenuPopupOffset(int pixels) { m_popupOffset = pixels; }
  int menuPopupOffset() const { return m_popupOffset; }

  int toolbarButtonCount() const { return int(m_buttons.size()); }
  int menuTitleCount() const { return int(m_titles.size()); }
  PictureButton *toolbarButton(int index) const;  // nullptr when out of range
  PictureButton *menuTitle(int index) const;      // nullptr when out of range
  QMenu *menu(int title) const;                   // nullptr when out of range

  // The window's menuMsg box (text "b0" at start), owned by this object.
  MenuMsg *menuMsg() const { return m_menuMsg; }

  bool buttonHeld() const { return m_buttonHeld; }
  bool fromMenu() const { return m_fromMenu; }

  void clearToolbar();     // every toolbar button plain
  void clearMenuTitles();  // every menu title plain

  // The release step of toolbar button index (see above). Out-of-range indexes
  // do nothing.
  void releaseToolbarButton(int index);

 signals:
  // Toolbar command index is to run now.
  void command(int index);
  // The popup menu of title has closed; ButtonHeld is still set.
  void menuClosed(int title);

 private:
  void pressToolbarButton(int index);
  void hoverToolbarButton(int index);
  void pressMenuTitle(int index);
  void hoverMenuTitle(int index);
  void releaseMenuTitle(int index);
  void menuMsgChanged(const QString &text);

  SkinnedWindow *m_window;
  MenuMsg *m_menuMsg;
  QVector<PictureButton *> m_buttons;
  QVector<PictureButton *> m_titles;
  QVector<QMenu *> m_menus;
  int m_popupOffset = 20;
  bool m_buttonHeld = false;
  bool m_fromMenu = false;
};

}  // namespace quillon::chrome
