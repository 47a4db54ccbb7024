#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace quillon {

// A hidden page view over QtNetwork: what the downloader needs of a web view
// (`wb`, `wbV`). Navigate issues a GET that follows redirects; while the page
// arrives ProgressChange reports the bytes so far, and once it is complete
// DocumentComplete reports the final address (after redirects). pageText()
// is the inner source of HEAD, one blank, and the inner source of BODY of what
// has arrived so far. No script runs and nothing is shown.
//
// A new Navigate (or Stop) supersedes the load in progress: no event of the
// old load arrives afterwards. A load that fails without an HTTP answer (no
// network) raises no DocumentComplete; an HTTP answer of any status completes
// like a page. Events are delivered from the event loop, never from inside
// Navigate. REQUIRES: the window thread; the manager outlives the view.
class PageView final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(PageView)

 public:
  explicit PageView(QNetworkAccessManager *manager, QObject *parent = nullptr);
  ~PageView() override;

  // Loads the address. "about:blank" loads the empty page (completed at once).
  void Navigate(const QString &address);
  // Ends the load in progress; the document keeps what has arrived.
  void Stop();

  // Page text of the current document (see above).
  QString pageText() const;
  // The address of the current document (final, after redirects).
  QString LocationURL() const { return m_location.toString(); }
  bool Busy() const { return m_reply != nullptr; }

  // Script errors and page dialogs never show here; kept for the callers that
  // set it.
  void setSilent(bool silent) { m_silent = silent; }
  bool Silent() const { return m_silent; }

  // The inner source of HEAD, a blank, the inner source of BODY, of a page's
  // source text (also of a page that has not fully arrived).
  static QString PageTextOf(const QString &source);

 signals:
  void NavigateComplete2(const QString &address);
  void ProgressChange(qint32 Progress, qint32 ProgressMax);
  void DocumentComplete(const QString &address);

 private:
  void onReadyRead();
  void onFinished();
  void dropReply();

  QNetworkAccessManager *m_manager;
  QNetworkReply *m_reply = nullptr;
  QByteArray m_source;
  QUrl m_location;
  quint64 m_generation = 0;
  bool m_navigated = false;
  bool m_silent = false;
};

}  // namespace quillon
