/*
 * Creates popup menus parented to the main window and turns each command item's triggered signal
 * into a write of prefix plus digit to the MenuMsg, flipping the prefix before every write.
 */
#include "common/chrome/popup_menus.h"

#include "common/chrome/menu_msg.h"

#include <QAction>
#include <QMenu>

namespace quillon::chrome {

PopupMenus::PopupMenus(MenuMsg *target, QWidget *menuParent)
    : QObject(menuParent), m_target(target), m_menuParent(menuParent) {}

QMenu *PopupMenus::addMenu(const QString &caption) {
  auto *menu = new QMenu(caption, m_menuParent);
  return menu;
}

QAction *PopupMenus::addCommandItem(QMenu *menu, const QString &caption, int digit) {
  QAction *action = menu->addAction(caption);
  connect(action, &QAction::triggered, this, [this, digit] { sendCommand(digit); });
  return action;
}

void PopupMenus::ChangeMsg() {
  const QString text = m_target->text();
  // Flipping against the current text makes consecutive writes differ: after "a3" the prefix is
  // "b", so command 3 again writes "b3".
  m_msgPrefix = text.startsWith(QLatin1Char('b')) ? QStringLiteral("a") : QStringLiteral("b");
}

void PopupMenus::sendCommand(int digit) {
  ChangeMsg();
  m_target->setText(m_msgPrefix + QString::number(digit));
}

}  // namespace quillon::chrome
