#pragma once

#include <QObject>
#include <QString>

namespace quillon {

class PageView;

// The start-up check for the site's human verification: the hidden page view
// `wbV` loads the check page once, and every document it completes is looked
// at. An address holding the marker means the site demands a verification
// (verificationDemanded: the main window tells the user and opens the page in
// the desktop's web browser). Advisory only: nothing waits for it, and a page
// that never loads reports nothing.
class VerificationCheck final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(VerificationCheck)

 public:
  // REQUIRES: wbV outlives this object.
  VerificationCheck(const QString &videoSiteHost, PageView &wbV, QObject *parent = nullptr);

  QString checkPage() const { return m_checkPage; }

  // Navigates `wbV` to the check page, then makes it silent.
  void start();

  // The check on a completed document's address.
  void documentComplete(const QString &address);

 signals:
  void verificationDemanded(const QString &checkPage);
  // The check has looked at a document (`PicV` is hidden then).
  void reported(bool verificationDemanded);

 private:
  QString m_checkPage;
  PageView &m_wbV;
};

}  // namespace quillon
