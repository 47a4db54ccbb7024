/*
 * Runs the demo site script with python3 as a child process, learns its port from the first line
 * the script prints, and asks the site's /_log page which requests it has served. start must
 * succeed before requested is of any use, because m_host stays empty until then. The destructor
 * ends the child.
 */
#include "demo_site_process.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

DemoSiteProcess::~DemoSiteProcess() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.terminate();
    // The child is asked to end first; if it is still running after five seconds it is killed, and
    // the second wait reaps it.
    if (!m_process.waitForFinished(5000))
      m_process.kill();
    m_process.waitForFinished(5000);
  }
}

bool DemoSiteProcess::start() {
  m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  m_process.start(QStringLiteral("python3"),
                  {QStringLiteral(QUILLON_SOURCE_ROOT "/tools/demosite/demosite.py"),
                   QStringLiteral("--port"), QStringLiteral("0")});
  if (!m_process.waitForStarted(10000))
    return false;
  // The site prints its port once it listens; making its media takes a while.
  QDeadlineTimer deadline(60000);
  // canReadLine turns true only once a whole line has arrived; waiting in 500 ms steps lets the
  // loop notice a dead child or the 60 s deadline between reads.
  while (!m_process.canReadLine()) {
    if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning)
      return false;
    m_process.waitForReadyRead(500);
  }
  bool ok = false;
  const int port = m_process.readLine().trimmed().toInt(&ok);
  // For example "43127\n" trims to 43127; text that is not a number, or 0, makes start fail.
  if (!ok || port <= 0)
    return false;
  m_host = QStringLiteral("http://127.0.0.1:%1").arg(port);
  return true;
}

bool DemoSiteProcess::requested(const QString &pathAndQuery) const {
  QNetworkAccessManager network;
  QNetworkReply *reply = network.get(QNetworkRequest(QUrl(m_host + QStringLiteral("/_log"))));
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The loop ends on finished or after 10 s; a body that does not parse gives an empty array, so
  // the answer is then false.
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  loop.exec();
  const QJsonArray requests =
      QJsonDocument::fromJson(reply->readAll()).object().value(QStringLiteral("requests")).toArray();
  reply->deleteLater();
  for (const QJsonValue &request : requests) {
    if (request.toObject().value(QStringLiteral("path")).toString() == pathAndQuery)
      return true;
  }
  return false;
}
