#include "downloader/analysis/ui/verification_check.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "downloader/analysis/verification_marker.h"

namespace quillon {

VerificationCheck::VerificationCheck(const QString &videoSiteHost, QWidget *messageParent,
                                     QObject *parent)
    : QObject(parent),
      m_checkPage(videoSiteHost + QLatin1String(kCheckPagePath)),
      m_messageParent(messageParent) {}

void VerificationCheck::start() {
  if (!m_network) m_network = new QNetworkAccessManager(this);
  QNetworkRequest request{QUrl(m_checkPage)};
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  QNetworkReply *reply = m_network->get(request);
  connect(reply, &QNetworkReply::finished, this, [this, reply] {
    reply->deleteLater();
    // No answer at all (no network): the check never reports.
    if (reply->error() != QNetworkReply::NoError &&
        reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isNull())
      return;
    documentComplete(reply->url().toString(QUrl::FullyEncoded));
  });
}

bool VerificationCheck::documentComplete(const QString &address) {
  if (!HasVerificationMarker(address)) {
    emit reported(false);
    return false;
  }
  QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kVerifyTitle), VerifyMessageText(),
                  QMessageBox::Ok, m_messageParent);
  box.exec();
  QDesktopServices::openUrl(QUrl(m_checkPage));
  emit reported(true);
  return true;
}

}  // namespace quillon
