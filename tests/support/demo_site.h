#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quillon::test {

// The local video site (tools/demosite/demosite.py) run for one test: started
// on a free port of 127.0.0.1, stopped by stop() or the destructor.
//
//   quillon::test::DemoSite site;
//   QVERIFY2(site.start(), qPrintable(site.errorString()));
//   site.exportSiteEnvironment();             // VideoSiteHost etc. point at it
//   task url: site.watchUrl("demo0001"), site.watchUrl("cut-01"), ...
//
// The fault switches and the control addresses are described in
// docs/demosite.md. REQUIRES: a QCoreApplication (requests() and setFault()
// run a local event loop until the site answers). Not thread-safe.
class DemoSite final {
 public:
  // extraArguments are passed to demosite.py (e.g. "--captcha",
  // "--big-size", "1048576", "--fault", "x=cut").
  explicit DemoSite(QStringList extraArguments = {});
  ~DemoSite();
  DemoSite(const DemoSite &) = delete;
  DemoSite &operator=(const DemoSite &) = delete;

  // Starts the site and waits (up to timeoutMs) until it listens. Returns
  // false, with errorString() set, when it could not be started.
  bool start(int timeoutMs = 60000);
  void stop();
  bool isRunning() const;

  quint16 port() const { return m_port; }
  // "http://127.0.0.1:PORT": the form of VideoSiteHost (no trailing slash).
  QString host() const;
  // host() + "/watch?v=" + id.
  QString watchUrl(const QString &videoId) const;
  // The address of the video id's stream of the given itag.
  QString streamUrl(const QString &videoId, const QString &itag = QStringLiteral("18")) const;
  QString errorString() const { return m_error; }

  // Points VideoSiteHost, VideoSiteDomain and BugReportHost of this process
  // (their environment variables) at the site.
  void exportSiteEnvironment() const;

  // The site's record of the requests it served (each an object with
  // "path", "route", "v", "itag", "seq"), oldest first; the control
  // addresses under "/_" are not recorded.
  QJsonArray requests() const;
  // The requests whose route is the given one ("/watch", "/videoplayback", ...).
  QJsonArray requests(const QString &route) const;
  // The bug reports received on /suggest/post.php ("query" and "fields").
  QJsonArray reports() const;
  // Sets the fault mode of a video id at run time ("" clears it).
  bool setFault(const QString &videoId, const QString &mode) const;
  // Turns the verification redirect of /browse on or off at run time.
  bool setCaptcha(bool on) const;
  // The bytes the site serves for a stream of the given itag (no faults).
  QByteArray media(const QString &itag = QStringLiteral("18")) const;

  // The folder of the source tree (QUILLON_SOURCE_ROOT, or the environment
  // variable of the same name when set).
  static QString sourceRoot();

 private:
  QJsonObject log() const;
  QByteArray get(const QString &pathAndQuery, bool *ok = nullptr) const;

  QStringList m_arguments;
  QProcess m_process;
  quint16 m_port = 0;
  QString m_error;
};

}  // namespace quillon::test
