/*
 * Keeps toolbar buttons and menu titles, each title paired with its menu, as PictureButtons on one
 * SkinnedWindow, and routes each one's signals to press, hover and release steps bound to its
 * index. m_buttonHeld is shared by both groups and gates hover looks; m_fromMenu decides how a
 * toolbar release ends. Popup commands arrive as MenuMsg text and reuse the toolbar release step.
 */
#include "common/chrome/window_chrome.h"

#include "common/chrome/menu_msg.h"
#include "common/chrome/picture_button.h"
#include "common/chrome/skinned_window.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

namespace quillon::chrome {

using Look = PictureButton::Look;

WindowChrome::WindowChrome(SkinnedWindow *window)
    : QObject(window), m_window(window), m_menuMsg(new MenuMsg(this)) {
  // A move over bare background resets both groups, so no hover look stays behind once the pointer
  // leaves a control.
  connect(m_window, &SkinnedWindow::backgroundHovered, this, [this] {
    clearToolbar();
    clearMenuTitles();
  });
  connect(m_menuMsg, &MenuMsg::changed, this, &WindowChrome::menuMsgChanged);
}

PictureButton *WindowChrome::addToolbarButton(const QRect &geometry, const Art &hover,
                                              const Art &pressed) {
  // The index is the button's position at creation; nothing here removes buttons, so the index
  // captured by the lambdas stays valid.
  const int index = int(m_buttons.size());
  auto *button = new PictureButton(m_window, geometry, hover, pressed);
  m_buttons.append(button);
  connect(button, &PictureButton::pressed, this, [this, index] { pressToolbarButton(index); });
  connect(button, &PictureButton::hovered, this, [this, index] { hoverToolbarButton(index); });
  connect(button, &PictureButton::released, this, [this, index] { releaseToolbarButton(index); });
  return button;
}

PictureButton *WindowChrome::addMenuTitle(const QRect &geometry, const Art &hover,
                                          const Art &pressed, QMenu *menu) {
  const int index = int(m_titles.size());
  auto *title = new PictureButton(m_window, geometry, hover, pressed);
  m_titles.append(title);
  m_menus.append(menu);
  connect(title, &PictureButton::pressed, this, [this, index] { pressMenuTitle(index); });
  connect(title, &PictureButton::hovered, this, [this, index] { hoverMenuTitle(index); });
  connect(title, &PictureButton::released, this, [this, index] { releaseMenuTitle(index); });
  return title;
}

PictureButton *WindowChrome::toolbarButton(int index) const {
  return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

PictureButton *WindowChrome::menuTitle(int index) const {
  return index >= 0 && index < m_titles.size() ? m_titles[index] : nullptr;
}

QMenu *WindowChrome::menu(int title) const {
  return title >= 0 && title < m_menus.size() ? m_menus[title] : nullptr;
}

void WindowChrome::clearToolbar() {
  for (PictureButton *button : std::as_const(m_buttons)) button->setLook(Look::Plain);
}

void WindowChrome::clearMenuTitles() {
  for (PictureButton *title : std::as_const(m_titles)) title->setLook(Look::Plain);
}

void WindowChrome::pressToolbarButton(int index) {
  clearToolbar();
  m_buttons[index]->setLook(Look::Pressed);
  m_buttonHeld = true;
}

void WindowChrome::hoverToolbarButton(int index) {
  if (m_buttonHeld) return;
  clearToolbar();
  m_buttons[index]->setLook(Look::Hover);
}

void WindowChrome::releaseToolbarButton(int index) {
  if (!toolbarButton(index)) return;
  clearToolbar();
  // After a menu command every button stays plain; after a mouse release button index keeps its
  // hover look.
  if (!m_fromMenu) m_buttons[index]->setLook(Look::Hover);
  m_fromMenu = false;
  // Lets the new look reach the screen before a long command starts.
  QPointer<WindowChrome> self(this);
  // processEvents can run code that deletes the window and, as its child, this object; the
  // QPointer guards every later member access.
  QCoreApplication::processEvents();
  if (!self) return;
  // ButtonHeld is cleared before command, so hover looks work again during any nested event loop
  // the command starts.
  m_buttonHeld = false;
  emit command(index);
}

void WindowChrome::pressMenuTitle(int index) {
  clearMenuTitles();
  m_titles[index]->setLook(Look::Pressed);
  m_buttonHeld = true;
  // The window (and this object) may go away while the menu runs its action.
  QPointer<WindowChrome> self(this);
  if (QMenu *popup = m_menus[index]) {
    // For example, a title at (40, 2) with offset 20 opens its menu at window point (40, 22),
    // which is then mapped to screen coordinates.
    const QPoint corner = m_titles[index]->geometry().topLeft() + QPoint(0, m_popupOffset);
    popup->exec(m_window->mapToGlobal(corner));
  }
  if (!self) return;
  emit menuClosed(index);
  m_buttonHeld = false;
}

void WindowChrome::hoverMenuTitle(int index) {
  if (m_buttonHeld) return;
  clearMenuTitles();
  m_titles[index]->setLook(Look::Hover);
}

void WindowChrome::releaseMenuTitle(int index) {
  clearMenuTitles();
  m_titles[index]->setLook(Look::Hover);
  QPointer<WindowChrome> self(this);
  QCoreApplication::processEvents();
  if (self) m_buttonHeld = false;
}

void WindowChrome::menuMsgChanged(const QString &text) {
  m_fromMenu = true;
  // An empty text gives a null QChar, which is below '0' and so is ignored.
  const QChar last = text.isEmpty() ? QChar() : text.back();
  if (last < QLatin1Char('0') || last > QLatin1Char('9')) return;
  // For example, text "a3" ends in '3' and runs the release step of button 3; an index beyond the
  // toolbar does nothing there.
  releaseToolbarButton(last.unicode() - '0');
}

}  // namespace quillon::chrome
