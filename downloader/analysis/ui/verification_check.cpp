/*
 * Runs the start-up verification check by loading the check page in the shared hidden view and
 * testing each completed document's address for the marker.
 */
#include "downloader/analysis/ui/verification_check.h"

#include "downloader/analysis/page_view.h"
#include "downloader/analysis/verification_marker.h"

namespace quillon {

VerificationCheck::VerificationCheck(const QString &videoSiteHost, PageView &wbV, QObject *parent)
    : QObject(parent), m_checkPage(videoSiteHost + QLatin1String(kCheckPagePath)), m_wbV(wbV) {
  connect(&m_wbV, &PageView::DocumentComplete, this, &VerificationCheck::documentComplete);
}

void VerificationCheck::start() {
  m_wbV.Navigate(m_checkPage);
  m_wbV.setSilent(true);
}

void VerificationCheck::documentComplete(const QString &address) {
  // Every DocumentComplete of wbV arrives here, including later loads of the shared view, so
  // reported can fire more than once.
  const bool demanded = HasVerificationMarker(address);
  if (demanded) emit verificationDemanded(m_checkPage);
  emit reported(demanded);
}

}  // namespace quillon
