/*
 * A text holder that emits changed only when setText receives a different text.
 */
#include "common/chrome/menu_msg.h"

namespace quillon::chrome {

MenuMsg::MenuMsg(QObject *parent) : QObject(parent), m_text(QLatin1String(kInitialText)) {}

void MenuMsg::setText(const QString &text) {
  if (text == m_text) return;
  m_text = text;
  emit changed(m_text);
}

}  // namespace quillon::chrome
