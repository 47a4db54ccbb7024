#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QWidget;

namespace quillon {

// The start-up check for the site's human verification (`wbV`): loads the
// check page once, following redirects, and looks at the address the load ends
// at. When it holds the marker, the user is told ("Verify") and the check page
// is opened in the desktop's web browser. Advisory only: nothing waits for it,
// and a page that never loads reports nothing.
class VerificationCheck final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(VerificationCheck)

 public:
  // videoSiteHost: scheme and host; parent of the message box: messageParent.
  VerificationCheck(const QString &videoSiteHost, QWidget *messageParent,
                    QObject *parent = nullptr);

  QString checkPage() const { return m_checkPage; }

  void start();

  // What follows a completed document at `address`: true when the notice was
  // given (message answered, page handed to the desktop).
  bool documentComplete(const QString &address);

 signals:
  // The check has reported (either way); `PicV` is hidden then.
  void reported(bool verificationDemanded);

 private:
  QString m_checkPage;
  QPointer<QWidget> m_messageParent;
  QNetworkAccessManager *m_network = nullptr;
};

}  // namespace quillon
