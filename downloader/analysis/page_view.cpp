#include "downloader/analysis/page_view.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <limits>

namespace quillon {
namespace {

// A page larger than this is not read further (a video page is some hundred
// kilobytes); the document keeps what it has.
constexpr qsizetype kMaxPageBytes = 32 * 1024 * 1024;

const QString kAboutBlank = QStringLiteral("about:blank");

// The inner source of the first element `tag`: from after its start tag up to
// its end tag, or up to `fallbackEnd` when the end tag has not arrived.
QString InnerSource(const QString &source, QLatin1String tag, qsizetype from, qsizetype *endOut) {
  const QString open = QLatin1Char('<') + tag;
  qsizetype start = from;
  for (;;) {
    start = source.indexOf(open, start, Qt::CaseInsensitive);
    if (start < 0) return QString();
    const qsizetype after = start + open.size();
    // "<head>" or "<head attr...>", not "<header>".
    if (after >= source.size() || source.at(after) == QLatin1Char('>') ||
        source.at(after).isSpace()) {
      break;
    }
    start = after;
  }
  const qsizetype innerStart = source.indexOf(QLatin1Char('>'), start);
  if (innerStart < 0) return QString();
  const QString close = QStringLiteral("</") + tag;
  qsizetype innerEnd = source.indexOf(close, innerStart + 1, Qt::CaseInsensitive);
  if (innerEnd < 0) innerEnd = source.size();
  if (endOut) *endOut = innerEnd;
  return source.mid(innerStart + 1, innerEnd - innerStart - 1);
}

qint32 Clamp32(qint64 value) {
  if (value > std::numeric_limits<qint32>::max()) return std::numeric_limits<qint32>::max();
  if (value < 0) return 0;
  return qint32(value);
}

}  // namespace

PageView::PageView(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager) {}

PageView::~PageView() {
  dropReply();
}

QString PageView::PageTextOf(const QString &source) {
  qsizetype headEnd = 0;
  const QString head = InnerSource(source, QLatin1String("head"), 0, &headEnd);
  QString body = InnerSource(source, QLatin1String("body"), headEnd, nullptr);
  if (body.isEmpty() && source.indexOf(QLatin1String("<body"), 0, Qt::CaseInsensitive) < 0) {
    // No BODY tag: a browser puts everything after the head into the body.
    const qsizetype headClose = source.indexOf(QLatin1String("</head>"), 0, Qt::CaseInsensitive);
    body = headClose < 0 ? (head.isEmpty() ? source : QString()) : source.mid(headClose + 7);
  }
  return head + QLatin1Char(' ') + body;
}

QString PageView::pageText() const {
  return PageTextOf(QString::fromUtf8(m_source));
}

void PageView::dropReply() {
  if (!m_reply) return;
  QNetworkReply *reply = m_reply;
  m_reply = nullptr;
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void PageView::Stop() {
  ++m_generation;
  dropReply();
}

void PageView::Navigate(const QString &address) {
  Stop();
  m_source.clear();
  m_navigated = false;
  const quint64 generation = m_generation;
  if (address.compare(kAboutBlank, Qt::CaseInsensitive) == 0 || address.isEmpty()) {
    m_location = QUrl(kAboutBlank);
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
          if (generation != m_generation) return;
          emit NavigateComplete2(kAboutBlank);
          emit DocumentComplete(kAboutBlank);
        },
        Qt::QueuedConnection);
    return;
  }
  const QUrl url = QUrl::fromUserInput(address);
  m_location = url;
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Quillon"));
  m_reply = m_manager->get(request);
  connect(m_reply, &QNetworkReply::readyRead, this, &PageView::onReadyRead);
  connect(m_reply, &QNetworkReply::finished, this, &PageView::onFinished);
}

void PageView::onReadyRead() {
  if (!m_reply) return;
  const quint64 generation = m_generation;
  if (!m_navigated && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
    m_navigated = true;
    m_location = m_reply->url();
    emit NavigateComplete2(m_location.toString());
    if (generation != m_generation) return;
  }
  const QByteArray data = m_reply->readAll();
  if (data.isEmpty()) return;
  if (m_source.size() < kMaxPageBytes) m_source.append(data.left(kMaxPageBytes - m_source.size()));
  // One progress report per delivery of the network: bytes so far, of the
  // announced length (0 when none was announced).
  const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
  emit ProgressChange(Clamp32(m_source.size()),
                      length.isValid() ? Clamp32(length.toLongLong()) : 0);
}

void PageView::onFinished() {
  if (!m_reply) return;
  const quint64 generation = m_generation;
  onReadyRead();
  if (generation != m_generation || !m_reply) return;
  QNetworkReply *reply = m_reply;
  m_reply = nullptr;
  reply->disconnect(this);
  reply->deleteLater();
  // Without an HTTP answer there is no document to complete.
  if (!reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) return;
  m_location = reply->url();
  emit DocumentComplete(m_location.toString());
}

}  // namespace quillon
