/*
 * A small frameless tool window that stays on top, takes dragged text and reports it through
 * textDropped. It shows an idle or busy face from artwork, with an optional progress label at the
 * top. The face is drawn into a pixmap with a window mask cut from its colour-keyed skin. It is
 * drawn again when the face changes, or on show when the pixel ratio has changed. Right-click asks
 * for a menu, a left double-click asks for restore, and a left drag moves the window.
 */
#include "downloader/intake/ui/drop_zone.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <algorithm>

#include "common/chrome/art.h"
#include "downloader/app/ui/artwork.h"
#include "downloader/app/ui/main_layout.h"

namespace quillon {

namespace {
// 210 of 255, about 82% opaque.
constexpr qreal kOpacity = 210 / 255.0;
}

DropZone::DropZone(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("Quillon Drop Zone"));
  setAcceptDrops(true);
  setFixedSize(layout::kDropZone);
  // Showing the zone does not take focus from the window the user is working in.
  setAttribute(Qt::WA_ShowWithoutActivating);
  m_lblPro = new QLabel(QStringLiteral("0%"), this);
  m_lblPro->setObjectName(QStringLiteral("lblPro"));
  m_lblPro->setAlignment(Qt::AlignCenter);
  m_lblPro->setGeometry(0, 1, layout::kDropZone.width(), 11);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(9);
  font.setBold(true);
  m_lblPro->setFont(font);
  m_lblPro->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
  // The label reacts exactly like the zone: its mouse events and drops are the
  // zone's.
  m_lblPro->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_lblPro->hide();
}

void DropZone::open() {
  setWindowOpacity(kOpacity);
  show();
  raise();
  setFixedSize(layout::kDropZone);
}

QPoint DropZone::PlacePosition(const QRect &screenGeometry) {
  return {screenGeometry.x() + screenGeometry.width() - layout::kDropZoneFromRight,
          screenGeometry.y() + layout::kDropZoneTop};
}

void DropZone::place() {
  QScreen *screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  move(PlacePosition(screen->geometry()));
}

void DropZone::showIdleFace() {
  m_face = Face::Idle;
  renderFace();
}

void DropZone::showBusyFace() {
  m_face = Face::Busy;
  renderFace();
}

void DropZone::renderFace() {
  // With no face there is no pixmap and no mask, so paintEvent fills the whole rectangle with the
  // window colour; with a face, the keyed pixels fall outside the window's shape.
  if (m_face == Face::None) {
    m_picture = QPixmap();
    clearMask();
  } else {
    const art::Art face = art::DropZoneFace(m_face == Face::Busy);
    m_picture = art::ToPixmap(face, layout::kDropZone, devicePixelRatioF());
    setMask(chrome::ColourKeyRegion(chrome::KeyedSkin(face, layout::kDropZone)));
  }
  update();
}

void DropZone::showProgress() {
  m_lblPro->show();
}

void DropZone::hideProgress() {
  m_lblPro->hide();
}

void DropZone::setProgressText(const QString &text) {
  m_lblPro->setText(text);
}

void DropZone::resetProgress() {
  m_lblPro->hide();
  m_lblPro->setText(QStringLiteral("0%"));
}

QString DropZone::progressText() const {
  return m_lblPro->text();
}

bool DropZone::progressShown() const {
  // isVisibleTo(this) reports whether the label was shown or hidden, even while the zone itself is
  // hidden.
  return m_lblPro->isVisibleTo(this);
}

// Refuses missing or text-less data, and data whose URLs are all local files, such as files
// dragged from a file manager. Text with web URLs, or with no URLs at all, is accepted.
bool DropZone::IsPlainTextDrop(const QMimeData *data) {
  if (!data || !data->hasText()) return false;
  if (data->hasUrls()) {
    const QList<QUrl> urls = data->urls();
    const bool allLocal =
        std::all_of(urls.begin(), urls.end(), [](const QUrl &url) { return url.isLocalFile(); });
    if (!urls.isEmpty() && allLocal) return false;
  }
  return true;
}

void DropZone::paintEvent(QPaintEvent *) {
  QPainter painter(this);
  if (!m_picture.isNull()) {
    painter.drawPixmap(0, 0, m_picture);
  } else {
    painter.fillRect(rect(), palette().window());
  }
}

void DropZone::showEvent(QShowEvent *event) {
  // The pixmap's ratio is compared with the screen's, so moving to a screen with another scale
  // redraws the face the next time the zone is shown.
  if (m_face != Face::None && !qFuzzyCompare(m_picture.devicePixelRatio(), devicePixelRatioF()))
    renderFace();
  QWidget::showEvent(event);
}

void DropZone::dragEnterEvent(QDragEnterEvent *event) {
  // Returning without accept leaves the drag refused, and the cursor shows that no drop is
  // possible.
  if (!IsPlainTextDrop(event->mimeData())) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void DropZone::dragMoveEvent(QDragMoveEvent *event) {
  if (!IsPlainTextDrop(event->mimeData())) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void DropZone::dropEvent(QDropEvent *event) {
  event->setDropAction(Qt::CopyAction);
  if (!IsPlainTextDrop(event->mimeData())) return;
  event->accept();
  emit textDropped(event->mimeData()->text());
}

void DropZone::mousePressEvent(QMouseEvent *event) {
  if (event->button() == Qt::RightButton) {
    emit menuRequested(event->globalPosition().toPoint());
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  // startSystemMove returns true when the window system takes over the move; otherwise the drag is
  // tracked by hand.
  if (windowHandle() && windowHandle()->startSystemMove()) return;
  // Without a window manager nobody moves the window for us.
  m_dragging = true;
  m_dragOffset = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void DropZone::mouseMoveEvent(QMouseEvent *event) {
  // With an offset of (10, 5) and the cursor at (500, 300), the window moves to (490, 295), so the
  // grabbed point stays under the cursor.
  if (m_dragging) move(event->globalPosition().toPoint() - m_dragOffset);
}

void DropZone::mouseReleaseEvent(QMouseEvent *) {
  m_dragging = false;
}

void DropZone::mouseDoubleClickEvent(QMouseEvent *event) {
  if (event->button() == Qt::LeftButton) emit restoreRequested();
}

}  // namespace quillon
