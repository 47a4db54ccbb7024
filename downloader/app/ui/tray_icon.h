#pragma once

#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>

namespace quillon {

// The downloader's notification-area icon (`frmS` with `TrayIconData`): the
// tooltip " Click Right Mouse Button ", a left double-click asks for the main
// window, the right button asks for the main menu at the pointer, and a single
// click does nothing. Present from start-up until Exit removes it.
class TrayIcon final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TrayIcon)

 public:
  static constexpr char kToolTip[] = " Click Right Mouse Button ";

  explicit TrayIcon(QObject *parent = nullptr);

  // `AddTrayIcon`: shows the icon.
  void add();
  // `RemoveTrayIcon`: takes the icon away.
  void remove();
  bool isShown() const;
  // A message balloon beside the icon (failed tasks).
  void showMessage(const QString &title, const QString &text);
  // The last message shown ("title: text"), for the record.
  QString lastMessage() const { return m_lastMessage; }

  QSystemTrayIcon *icon() { return &m_icon; }

 signals:
  void showMainWindowRequested();
  void menuRequested(const QPoint &globalPosition);

 private:
  void handleActivation(QSystemTrayIcon::ActivationReason reason);

  QSystemTrayIcon m_icon;
  QString m_lastMessage;
};

}  // namespace quillon
