#pragma once

#include <QProcess>
#include <QString>

// The demo video site run as a child process on a free port of 127.0.0.1, for
// the browser's tests. Stops with the object.
class DemoSiteProcess final {
 public:
  DemoSiteProcess() = default;
  ~DemoSiteProcess();
  DemoSiteProcess(const DemoSiteProcess &) = delete;
  DemoSiteProcess &operator=(const DemoSiteProcess &) = delete;

  // Starts the site and waits until it listens. False when it did not start.
  bool start();

  // "http://127.0.0.1:PORT", the value for VideoSiteHost.
  QString host() const { return m_host; }

  // True when the site has answered a GET of exactly this path and query.
  bool requested(const QString &pathAndQuery) const;

 private:
  QProcess m_process;
  QString m_host;
};
