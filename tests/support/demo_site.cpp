/*
 * Runs the local demo site script with python3 as a child process and talks to it over HTTP.
 * start() launches the script with port 0 and any extra arguments, then reads the port from the
 * first line the script prints; every address builder uses that m_port. get() makes a blocking
 * request with a local event loop, and log(), requests(), reports(), setFault(), setCaptcha() and
 * media() are built on it. start() and the destructor both call stop(), so a running site is ended
 * with its object.
 */
#include "tests/support/demo_site.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace quillon::test {

DemoSite::DemoSite(QStringList extraArguments) : m_arguments(std::move(extraArguments)) {}

DemoSite::~DemoSite() {
  stop();
}

QString DemoSite::sourceRoot() {
  const QString fromEnv = qEnvironmentVariable("QUILLON_SOURCE_ROOT");
  if (!fromEnv.isEmpty()) return fromEnv;
  return QStringLiteral(QUILLON_SOURCE_ROOT);
}

bool DemoSite::start(int timeoutMs) {
  // Any earlier run is stopped first, so calling start twice gives a fresh site on a new port.
  stop();
  m_error.clear();
  const QString script = sourceRoot() + QStringLiteral("/tools/demosite/demosite.py");
  m_process.setProgram(QStringLiteral("python3"));
  m_process.setArguments(QStringList{script, QStringLiteral("--port"), QStringLiteral("0")} +
                         m_arguments);
  // The script's standard error goes to the test's own standard error, leaving standard output for
  // the port line.
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start(QIODevice::ReadOnly);
  if (!m_process.waitForStarted(timeoutMs)) {
    m_error = QStringLiteral("demo site did not start: ") + m_process.errorString();
    return false;
  }
  // The first line of the site's output is its port.
  QDeadlineTimer deadline(timeoutMs);
  // Polls in 100 ms steps until a whole line is available; the deadline starts after
  // waitForStarted, so the whole start can take up to about twice timeoutMs.
  while (!m_process.canReadLine()) {
    if (m_process.state() != QProcess::Running || deadline.hasExpired()) {
      m_error = QStringLiteral("demo site gave no port (exit code %1)").arg(m_process.exitCode());
      stop();
      return false;
    }
    m_process.waitForReadyRead(100);
  }
  bool ok = false;
  // trimmed removes the line end, so "41234\n" gives 41234; anything that is not a number leaves
  // ok false.
  const int port = QString::fromLatin1(m_process.readLine()).trimmed().toInt(&ok);
  if (!ok || port <= 0 || port > 65535) {
    m_error = QStringLiteral("demo site gave no valid port");
    stop();
    return false;
  }
  m_port = quint16(port);
  return true;
}

void DemoSite::stop() {
  if (m_process.state() != QProcess::NotRunning) {
    // terminate asks the script to end; kill follows only if it has not ended within 5 s.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
      m_process.kill();
      m_process.waitForFinished(5000);
    }
  }
  // Resetting the port makes isRunning false until the next successful start.
  m_port = 0;
}

bool DemoSite::isRunning() const {
  return m_process.state() == QProcess::Running && m_port != 0;
}

QString DemoSite::host() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

QString DemoSite::watchUrl(const QString &videoId) const {
  return host() + QStringLiteral("/watch?v=") + videoId;
}

QString DemoSite::streamUrl(const QString &videoId, const QString &itag) const {
  return host() + QStringLiteral("/videoplayback?id=%1&itag=%2").arg(videoId, itag);
}

void DemoSite::exportSiteEnvironment() const {
  qputenv("QUILLON_VIDEO_SITE_HOST", host().toUtf8());
  qputenv("QUILLON_VIDEO_SITE_DOMAIN", QByteArrayLiteral("127.0.0.1"));
  qputenv("QUILLON_BUG_REPORT_HOST", host().toUtf8());
}

QByteArray DemoSite::get(const QString &pathAndQuery, bool *ok) const {
  QNetworkAccessManager manager;
  QNetworkRequest request(QUrl(host() + pathAndQuery));
  // The transfer timeout aborts a stalled request, which emits finished and so ends the local
  // loop.
  request.setTransferTimeout(30000);
  QNetworkReply *reply = manager.get(request);
  QEventLoop loop;
  // Connected before exec so the loop quits when the reply finishes.
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  const bool good = reply->error() == QNetworkReply::NoError;
  // ok may be null, in which case success is reported only through the returned bytes.
  if (ok) *ok = good;
  const QByteArray body = reply->readAll();
  reply->deleteLater();
  // A failed request returns empty bytes even if the reply carried a body.
  return good ? body : QByteArray();
}

QJsonObject DemoSite::log() const {
  // A failed or unparsable reply gives an empty object, so requests() and reports() then give
  // empty arrays.
  return QJsonDocument::fromJson(get(QStringLiteral("/_log"))).object();
}

QJsonArray DemoSite::requests() const {
  return log().value(QStringLiteral("requests")).toArray();
}

QJsonArray DemoSite::requests(const QString &route) const {
  QJsonArray matching;
  // Keeps the site's order, oldest first, and compares the route exactly.
  for (const QJsonValue &entry : requests()) {
    if (entry.toObject().value(QStringLiteral("route")).toString() == route) matching.append(entry);
  }
  return matching;
}

QJsonArray DemoSite::reports() const {
  return log().value(QStringLiteral("reports")).toArray();
}

bool DemoSite::setFault(const QString &videoId, const QString &mode) const {
  bool ok = false;
  get(QStringLiteral("/_control/fault?v=%1&mode=%2")
          .arg(QString::fromLatin1(QUrl::toPercentEncoding(videoId)),
               QString::fromLatin1(QUrl::toPercentEncoding(mode))),
      &ok);
  return ok;
}

bool DemoSite::setCaptcha(bool on) const {
  bool ok = false;
  get(QStringLiteral("/_control/captcha?on=%1").arg(on ? 1 : 0), &ok);
  return ok;
}

QByteArray DemoSite::media(const QString &itag) const {
  return get(QStringLiteral("/_media?itag=") + itag);
}

}  // namespace quillon::test
