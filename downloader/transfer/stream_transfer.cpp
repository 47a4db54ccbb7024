/*
 * Fetches one HTTP or HTTPS stream through the given network manager and hands its body out in
 * chunks. Execute resets the state and starts a GET. onMetaData reports the final answer's headers
 * once through StateChanged(icResponseCompleted), and a non-2xx status fails instead. After that,
 * readyRead, finished and the stall timer drive bodyDataAvailable, and the owner pulls bytes with
 * GetChunk. m_reported divides the two phases: a failure before it is StateChanged(icError) with
 * the reply dropped, and a failure after it sets Body::Failed and emits bodyDataAvailable. The
 * stall timer restarts with every arrival of data.
 */
#include "downloader/transfer/stream_transfer.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace quillon {

StreamTransfer::StreamTransfer(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager) {
  m_stall.setSingleShot(true);
  m_stall.setInterval(kDefaultStallTimeoutMs);
  connect(&m_stall, &QTimer::timeout, this, &StreamTransfer::onStalled);
}

StreamTransfer::~StreamTransfer() {
  dropReply();
}

void StreamTransfer::dropReply() {
  m_stall.stop();
  if (!m_reply) return;
  QNetworkReply *reply = m_reply;
  // m_reply is cleared before anything else, so a handler that still runs finds it null and
  // returns.
  m_reply = nullptr;
  reply->disconnect(this);
  // The reply may be inside one of its own signals: end it from the event loop.
  QMetaObject::invokeMethod(
      reply,
      [reply] {
        reply->abort();
        reply->deleteLater();
      },
      Qt::QueuedConnection);
}

void StreamTransfer::Execute() {
  dropReply();
  m_headers.clear();
  m_error.clear();
  m_statusCode = 0;
  m_body = Body::Idle;
  m_reported = false;
  const QUrl url(m_url);
  if (!url.isValid() ||
      (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
    m_error = QStringLiteral("The stream address cannot be fetched.");
    m_reported = true;
    // Queued, so the error reaches the owner after Execute has returned, as a network failure
    // would.
    QMetaObject::invokeMethod(
        this, [this] { emit StateChanged(icError); }, Qt::QueuedConnection);
    return;
  }
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  // Bodies are written as they come; a compressed transfer would only cost.
  request.setRawHeader("Accept-Encoding", "identity");
  m_reply = m_manager->get(request);
  // The network is read no faster than the body is taken.
  m_reply->setReadBufferSize(kReadBuffer);
  connect(m_reply, &QNetworkReply::metaDataChanged, this, &StreamTransfer::onMetaData);
  connect(m_reply, &QNetworkReply::readyRead, this, &StreamTransfer::onReadyRead);
  connect(m_reply, &QNetworkReply::finished, this, &StreamTransfer::onFinished);
  m_stall.start();
}

void StreamTransfer::Cancel() {
  dropReply();
  // A body already Complete or Failed keeps that state; only one still to come is marked
  // Cancelled.
  if (m_body == Body::Receiving || m_body == Body::Idle) m_body = Body::Cancelled;
  m_reported = true;
}

QString StreamTransfer::GetHeader(const QString &name) const {
  const QByteArray key = name.toLatin1();
  for (const auto &header : m_headers) {
    // Header names are compared without regard to case; for a repeated header the first one
    // received wins.
    if (header.first.compare(key, Qt::CaseInsensitive) == 0) {
      return QString::fromLatin1(header.second);
    }
  }
  return QString();
}

void StreamTransfer::fail(const QString &reason) {
  m_error = reason;
  if (!m_reported) {
    // Before the headers were reported: the request itself failed.
    m_reported = true;
    dropReply();
    emit StateChanged(icError);
    return;
  }
  m_stall.stop();
  m_body = Body::Failed;
  emit bodyDataAvailable();
}

void StreamTransfer::onMetaData() {
  if (!m_reply || m_reported) return;
  const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) return;
  m_statusCode = status.toInt();
  // A 3xx with a Location is a hop the manager follows, so only the final answer's headers are
  // kept; a 3xx without one fails below as a non-2xx status.
  if (m_statusCode >= 300 && m_statusCode < 400 &&
      !m_reply->header(QNetworkRequest::LocationHeader).isNull()) {
    return;  // a redirect being followed
  }
  m_headers = m_reply->rawHeaderPairs();
  if (m_statusCode < 200 || m_statusCode >= 300) {
    fail(QStringLiteral("The server answered %1.").arg(m_statusCode));
    return;
  }
  m_reported = true;
  m_body = Body::Receiving;
  m_stall.start();
  emit StateChanged(icResponseCompleted);
}

void StreamTransfer::onReadyRead() {
  if (!m_reply) return;
  // readyRead or finished can arrive before metaDataChanged, so the headers are checked here first
  // and are always reported before any body.
  if (!m_reported) onMetaData();
  if (!m_reply || m_body != Body::Receiving) return;
  m_stall.start();
  // The owner is told only once at least 1024 bytes are waiting or the reply has finished, which
  // matches GetChunk refusing shorter pieces while data still comes.
  if (m_reply->bytesAvailable() >= 1024 || m_reply->isFinished()) emit bodyDataAvailable();
}

void StreamTransfer::onFinished() {
  if (!m_reply) return;
  if (!m_reported) onMetaData();
  if (!m_reply) return;
  // Still unreported after onMetaData means no status ever arrived.
  if (!m_reported) {
    // No answer at all (refused, unreachable, a broken redirect).
    fail(m_reply->errorString());
    return;
  }
  // A body that was Cancelled, has Failed, or never started after a header failure is left alone.
  if (m_body != Body::Receiving) return;
  m_stall.stop();
  if (m_reply->error() != QNetworkReply::NoError) {
    fail(m_reply->errorString());
    return;
  }
  m_body = Body::Complete;
  emit bodyDataAvailable();
}

void StreamTransfer::onStalled() {
  if (!m_reply) return;
  const QString reason =
      QStringLiteral("The server sent nothing for %1 seconds.").arg(m_stall.interval() / 1000);
  // Keep what has arrived readable, but stop the network side.
  QNetworkReply *reply = m_reply;
  reply->disconnect(this);
  reply->abort();
  // The aborted reply stays in m_reply so GetChunk can still read what was buffered. Before the
  // headers, fail drops it instead.
  m_reply = reply;
  fail(reason);
}

QByteArray StreamTransfer::GetChunk(qint64 size) {
  if (!m_reply || size <= 0) return QByteArray();
  const qint64 available = m_reply->bytesAvailable();
  const bool ended = m_body == Body::Complete || m_body == Body::Failed;
  // With size 1024 and 700 bytes buffered, a receiving body gives an empty chunk, while a Complete
  // or Failed one gives the last 700.
  if (available >= size) return m_reply->read(size);
  if (ended && available > 0) return m_reply->read(available);
  return QByteArray();
}

}  // namespace quillon
