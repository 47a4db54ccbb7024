#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace quillon {

// The clipboard watcher of the main window: every 500 ms (`TimerMsg`) it reads
// the clipboard's plain text into `txtMessage`; a new text of 8 to 300
// characters that names the video site's domain (with something after it)
// asks for the Add dialog with exactly that text. The Add dialog pauses the
// timer while it is open.
class ClipboardWatcher final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(ClipboardWatcher)

 public:
  static constexpr int kIntervalMs = 500;

  ClipboardWatcher(const QString &videoSiteDomain, QObject *parent = nullptr);

  // `TimerMsg`; runs from construction.
  QTimer *timerMsg() { return &m_timer; }
  // `txtMessage`: the text last read.
  QString txtMessage() const { return m_seen; }

  // One tick: read the clipboard and check a changed text.
  void poll();

 signals:
  void addressFound(const QString &text);

 private:
  QString m_domain;
  QString m_seen;
  QTimer m_timer;
};

}  // namespace quillon
