/*
 * Wraps one system-tray icon: it sets the icon and tooltip once, shows or hides it on request, and
 * turns its activations into two signals for the main window.
 */
#include "downloader/app/ui/tray_icon.h"

#include <QCursor>

#include "downloader/app/ui/artwork.h"

namespace quillon {

TrayIcon::TrayIcon(QObject *parent) : QObject(parent) {
  m_icon.setIcon(art::AppIcon());
  m_icon.setToolTip(QString::fromLatin1(kToolTip));
  connect(&m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::handleActivation);
}

void TrayIcon::add() {
  m_icon.show();
}

void TrayIcon::remove() {
  m_icon.hide();
}

bool TrayIcon::isShown() const {
  return m_icon.isVisible();
}

void TrayIcon::showMessage(const QString &title, const QString &text) {
  m_lastMessage = title + QStringLiteral(": ") + text;
  // The message is recorded even while the icon is hidden; the balloon, with a warning icon for 8
  // seconds, appears only while the icon is shown.
  if (m_icon.isVisible()) m_icon.showMessage(title, text, QSystemTrayIcon::Warning, 8000);
}

void TrayIcon::handleActivation(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::DoubleClick:
      emit showMainWindowRequested();
      break;
    case QSystemTrayIcon::Context:
      emit menuRequested(QCursor::pos());
      break;
    default:  // a single click, a middle click: nothing
      break;
  }
}

}  // namespace quillon
