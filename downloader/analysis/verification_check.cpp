#include "downloader/analysis/verification_check.h"

#include "downloader/analysis/page_view.h"
#include "downloader/analysis/verification_marker.h"
#include "downloader/app/pipeline_display.h"

namespace quillon {

VerificationCheck::VerificationCheck(PageView &wbV, PipelineDisplay &display, QObject *parent)
    : QObject(parent), m_wbV(wbV), m_display(display) {
  connect(&m_wbV, &PageView::DocumentComplete, this, &VerificationCheck::onDocumentComplete);
}

VerificationCheck::~VerificationCheck() = default;

void VerificationCheck::Start(const QString &videoSiteHost) {
  m_checkPage = videoSiteHost + QLatin1String(kCheckPagePath);
  m_wbV.Navigate(m_checkPage);
  m_wbV.setSilent(true);
}

void VerificationCheck::onDocumentComplete(const QString &address) {
  // Redirects are followed inside one load, so every completed document here
  // is the view's own top-level one.
  const bool demanded = HasVerificationMarker(address);
  if (demanded) m_display.showVerifyNotice(m_checkPage);
  emit checked(address, demanded);
}

}  // namespace quillon
