#pragma once

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// The popup menus of a main window (the hidden form `frmPop`): menus that are
// never shown as a menu bar, only popped up by the window's menu titles or its
// tray icon. An item that stands for toolbar command d sends d to the window
// through the `menuMsg` protocol:
//   1. `ChangeMsg`: `MsgPrefix` becomes "a" if the first character of the
//      window's menuMsg text is "b", and "b" otherwise;
//   2. the menuMsg text becomes `MsgPrefix` followed by the digit.
// The prefix alternates, so choosing the same command twice still changes the
// text: from "b0" the texts run "a1", "b1", "a1", ...
namespace quillon::chrome {

class MenuMsg;

class PopupMenus final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PopupMenus)

 public:
  // REQUIRES: target outlives this object. Menus are children of menuParent
  // (normally the main window, so that they share its style and die with it).
  PopupMenus(MenuMsg *target, QWidget *menuParent);

  // A new popup menu with the given caption (captions may carry "&" mnemonics).
  QMenu *addMenu(const QString &caption);
  // Appends to menu an item that sends command digit (0 to 9) when chosen.
  QAction *addCommandItem(QMenu *menu, const QString &caption, int digit);

  // Chooses the next prefix from the target's current text.
  void ChangeMsg();
  // ChangeMsg, then sets the target's text to MsgPrefix + digit.
  void sendCommand(int digit);

  QString msgPrefix() const { return m_msgPrefix; }

 private:
  MenuMsg *m_target;
  QWidget *m_menuParent;
  QString m_msgPrefix;
};

}  // namespace quillon::chrome
