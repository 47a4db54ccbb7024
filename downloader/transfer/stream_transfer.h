#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;
class QNetworkReply;

namespace quillon {

// `Inet1`: a streaming HTTP GET over QtNetwork. Execute starts the request on
// URL(); once the response headers are in, StateChanged reports
// icResponseCompleted (a 2xx answer) or icError (an HTTP error status, a
// failure before the headers, or a URL that cannot be fetched). The body is
// then taken with GetChunk as it arrives; it is never held whole: at most
// kReadBuffer bytes wait in memory, and the network is read no faster than
// GetChunk takes it.
//
// After icResponseCompleted, bodyDataAvailable() is raised whenever GetChunk
// can hand out a piece, and once when the body has ended (bodyState() then
// says how). No body data for stallTimeout() ms fails the body.
// REQUIRES: the window thread; the manager outlives the transfer.
class StreamTransfer final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(StreamTransfer)

 public:
  enum State : int {
    icNone = 0,
    icError = 11,
    icResponseCompleted = 12,
  };
  enum class Body {
    Idle,       // no request, or the headers are not in yet
    Receiving,  // headers in, more body to come
    Complete,   // the server ended the body normally; what is left is buffered
    Failed,     // the connection broke, or stalled; what is left is buffered
    Cancelled,  // Cancel was called
  };
  static constexpr qint64 kReadBuffer = 1 << 20;
  static constexpr int kDefaultStallTimeoutMs = 60000;

  explicit StreamTransfer(QNetworkAccessManager *manager, QObject *parent = nullptr);
  ~StreamTransfer() override;

  void setURL(const QString &url) { m_url = url; }
  QString URL() const { return m_url; }

  // "Get" on URL(); a request still running is cancelled first.
  void Execute();
  // Closes the current request; nothing more is reported for it.
  void Cancel();

  // A response header by name (any letter case); empty when absent.
  QString GetHeader(const QString &name) const;
  // The HTTP status of the response, 0 before the headers.
  int statusCode() const { return m_statusCode; }

  // The next piece of the body, at most `size` bytes: a full piece while the
  // body arrives, the rest once it has ended, empty when no piece can be
  // handed out now (more is coming, or everything has been handed out).
  QByteArray GetChunk(qint64 size);

  Body bodyState() const { return m_body; }
  // Why the request or the body failed, for the user.
  QString errorString() const { return m_error; }

  void setStallTimeout(int milliseconds) { m_stall.setInterval(milliseconds); }
  int stallTimeout() const { return m_stall.interval(); }

 signals:
  void StateChanged(int State);
  void bodyDataAvailable();

 private:
  void onMetaData();
  void onReadyRead();
  void onFinished();
  void onStalled();
  void fail(const QString &reason);
  void dropReply();

  QNetworkAccessManager *m_manager;
  QNetworkReply *m_reply = nullptr;
  QString m_url;
  QString m_error;
  QList<QPair<QByteArray, QByteArray>> m_headers;
  int m_statusCode = 0;
  Body m_body = Body::Idle;
  bool m_reported = false;
  QTimer m_stall;
};

}  // namespace quillon
