#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QLabel;
class QMimeData;

namespace quillon {

// `frmDrag`: the small floating zone (34 by 34 pixels, always on top, 210/255
// opaque) that takes a dropped video address, shows whether the downloader is
// busy and how far the current task has got, brings the main window back on a
// double-click and opens the main menu on a right click.
//
// The zone only reports what the user did (signals); the main window decides
// what follows. All calls on the UI thread.
class DropZone final : public QWidget {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(DropZone)

 public:
  enum class Face { None, Idle, Busy };

  explicit DropZone(QWidget *parent = nullptr);

  // The zone's load: translucent (210/255), topmost, shown, 34 by 34.
  void open();
  // Top edge 500 twips below the top of the screen, left edge 1200 twips left
  // of its right edge.
  void place();
  static QPoint PlacePosition(const QRect &screenGeometry);

  void showIdleFace();  // Image1
  void showBusyFace();  // Image2
  Face face() const { return m_face; }

  // `lblPro`: shown while a task downloads or converts.
  void showProgress();
  void hideProgress();
  void setProgressText(const QString &text);
  // Hides `lblPro` and sets it back to "0%".
  void resetProgress();
  QString progressText() const;
  bool progressShown() const;

  // Whether a drop of this data is taken: plain text, but not the file list
  // of a file manager (which also offers its paths as text).
  static bool IsPlainTextDrop(const QMimeData *data);

 signals:
  void textDropped(const QString &text);
  void restoreRequested();
  void menuRequested(const QPoint &globalPosition);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void showEvent(QShowEvent *event) override;

 private:
  void renderFace();

  QLabel *m_lblPro = nullptr;
  Face m_face = Face::None;
  QPixmap m_picture;
  bool m_dragging = false;
  QPoint m_dragOffset;
};

}  // namespace quillon
