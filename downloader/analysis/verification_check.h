#pragma once

#include <QObject>
#include <QString>

namespace quillon {

class PageView;
class PipelineDisplay;

// The once-per-start check whether the video site demands a human
// verification: the check page is loaded in the hidden view `wbV`, and each
// completed document whose address holds the verification marker shows the
// "Verify" notice (with the check page to open). Advisory: nothing waits for
// it. REQUIRES: the window thread; wbV and display outlive the check.
class VerificationCheck final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(VerificationCheck)

 public:
  VerificationCheck(PageView &wbV, PipelineDisplay &display, QObject *parent = nullptr);
  ~VerificationCheck() override;

  // Navigates wbV to videoSiteHost + "/browse?s=mp&c=10&l=&b=1".
  void Start(const QString &videoSiteHost);
  QString checkPage() const { return m_checkPage; }

 signals:
  // A completed document was checked; demanded: its address held the marker.
  void checked(const QString &address, bool demanded);

 private:
  void onDocumentComplete(const QString &address);

  PageView &m_wbV;
  PipelineDisplay &m_display;
  QString m_checkPage;
};

}  // namespace quillon
