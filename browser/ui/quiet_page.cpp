#include "browser/ui/quiet_page.h"

#include <QWebEngineCertificateError>

namespace quillon::browser {

QuietPage::QuietPage(QWebEngineProfile *profile, QObject *parent)
    : QWebEnginePage(profile, parent) {
  connect(this, &QWebEnginePage::certificateError, this,
          [](QWebEngineCertificateError error) { error.rejectCertificate(); });
}

void QuietPage::javaScriptAlert(const QUrl &, const QString &) {}

bool QuietPage::javaScriptConfirm(const QUrl &, const QString &) {
  return false;
}

bool QuietPage::javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) {
  return false;
}

void QuietPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                         const QString &) {}

QWebEnginePage *QuietPage::createWindow(WebWindowType) {
  // The new page exists only to learn where the link goes; its first address
  // is then opened here and the helper page goes away.
  auto *opener = new QWebEnginePage(profile(), this);
  connect(opener, &QWebEnginePage::urlChanged, this, [this, opener](const QUrl &url) {
    if (url.isEmpty()) return;
    setUrl(url);
    opener->deleteLater();
  });
  return opener;
}

}  // namespace quillon::browser
