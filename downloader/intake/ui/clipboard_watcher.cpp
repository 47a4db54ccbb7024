/*
 * Drives CheckClipboardText from a timer started in the constructor. Each tick passes the
 * clipboard's plain text, the last seen text and the domain, keeps the verdict's seen text for the
 * next tick, and emits addressFound when the verdict asks for it.
 */
#include "downloader/intake/ui/clipboard_watcher.h"

#include <QClipboard>
#include <QGuiApplication>

#include "downloader/intake/clipboard_check.h"

namespace quillon {

ClipboardWatcher::ClipboardWatcher(const QString &videoSiteDomain, QObject *parent)
    : QObject(parent), m_domain(videoSiteDomain) {
  m_timer.setInterval(kIntervalMs);
  connect(&m_timer, &QTimer::timeout, this, &ClipboardWatcher::poll);
  m_timer.start();
}

void ClipboardWatcher::poll() {
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  const QString text = clipboard->text(QClipboard::Clipboard);
  const ClipboardVerdict verdict = CheckClipboardText(text, m_seen, m_domain);
  // Stored even when no dialog is requested, so the same text is not reported again.
  m_seen = verdict.seenText;
  if (verdict.openAddDialog) emit addressFound(verdict.addressText);
}

}  // namespace quillon
