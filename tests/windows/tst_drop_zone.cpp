/*
 * Drives the drop zone from the outside, through a main window or on its own for its looks. Each
 * window test builds a MainWindow on throwaway folders and calls startUp so the zone exists. It
 * then feeds the zone synthetic drag, drop and mouse events and checks the Add dialog, the
 * window's visibility or the main menu. The Drop helper stands in for a real drag by sending the
 * enter and drop events straight to the zone.
 */
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "downloader/app/ui/main_window.h"
#include "downloader/intake/ui/add_dialog.h"
#include "downloader/intake/ui/drop_zone.h"
#include "window_test_support.h"

using namespace quillon;
using quillon::testing::Folders;

namespace {

// Sends a drag entering the zone and, when it was accepted, the drop.
bool Drop(QWidget *target, QMimeData *data) {
  // Both events go to the zone's centre, and the drop is sent even when the enter was refused. The
  // result is true only if the zone accepted both and chose the copy action, so a refusal at
  // either step reads as nothing having happened.
  const QPoint centre = target->rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &enter);
  QDropEvent drop(QPointF(centre), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(target, &drop);
  return enter.isAccepted() && drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

}  // namespace

class DropZoneTest : public QObject {
  Q_OBJECT

 private slots:
  void droppedTextOpensTheAddDialog_data();
  void droppedTextOpensTheAddDialog();
  void droppedFilesAndPicturesDoNothing();
  void dropWhileOpenReplacesTheAddress();
  void doubleClickBringsBackTheHiddenWindow();
  void rightClickOpensTheMainMenu();
  void facesAndLabel();
};

void DropZoneTest::droppedTextOpensTheAddDialog_data() {
  QTest::addColumn<QString>("text");
  // The three rows show that any text is taken as it is: a web address, plain words and 400
  // characters all reach the address field unchanged.
  QTest::newRow("address") << QStringLiteral("http://www.example.test/watch?v=abc");
  QTest::newRow("any text") << QStringLiteral("not an address at all");
  QTest::newRow("long text") << QString(400, QLatin1Char('y'));
}

void DropZoneTest::droppedTextOpensTheAddDialog() {
  QFETCH(QString, text);
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  DropZone *zone = window.dropZone();
  QVERIFY(zone);
  auto *data = new QMimeData;
  data->setText(text);
  QVERIFY(Drop(zone, data));
  QVERIFY(window.addDialog());
  QCOMPARE(window.addDialog()->txtURL()->text(), text);
  window.addDialog()->close();
  delete data;
}

void DropZoneTest::droppedFilesAndPicturesDoNothing() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  QMimeData files;
  // Local file addresses are refused even though the same paths are also offered as text, so the
  // presence of text alone does not decide acceptance.
  files.setUrls({QUrl::fromLocalFile("/tmp/a.mp4"), QUrl::fromLocalFile("/tmp/b.mp4")});
  files.setText("/tmp/a.mp4\n/tmp/b.mp4");  // file managers offer the paths as text too
  QVERIFY(!Drop(window.dropZone(), &files));
  QMimeData picture;
  picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
  QVERIFY(!Drop(window.dropZone(), &picture));
  QVERIFY(!window.addDialog());
  // A link dragged from a web page is text with a web address: taken.
  QMimeData link;
  link.setUrls({QUrl("http://www.example.test/watch?v=abc")});
  link.setText("http://www.example.test/watch?v=abc");
  QVERIFY(Drop(window.dropZone(), &link));
  QVERIFY(window.addDialog());
  window.addDialog()->close();
}

void DropZoneTest::dropWhileOpenReplacesTheAddress() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  window.openAddDialog();
  AddDialog *dialog = window.addDialog();
  dialog->txtURL()->setText("typed");
  QMimeData data;
  data.setText("http://www.example.test/watch?v=dropped");
  QVERIFY(Drop(window.dropZone(), &data));
  // A drop onto an already open dialog reuses that same dialog and overwrites what was typed,
  // rather than opening a second one.
  QCOMPARE(window.addDialog(), dialog);
  QCOMPARE(dialog->txtURL()->text(), QStringLiteral("http://www.example.test/watch?v=dropped"));
  dialog->close();
}

void DropZoneTest::doubleClickBringsBackTheHiddenWindow() {
  Folders folders;
  MainWindow window(folders.setup());
  // The browser argument starts the window hidden. A double-click on the zone must show it again
  // in its normal, not minimised, state.
  window.startUp({QStringLiteral("browser")});
  QVERIFY(!window.isVisible());
  QTest::mouseDClick(window.dropZone(), Qt::LeftButton);
  QVERIFY(window.isVisible());
  QVERIFY(!window.isMinimized());
}

void DropZoneTest::rightClickOpensTheMainMenu() {
  Folders folders;
  MainWindow window(folders.setup());
  window.startUp({});
  bool shown = false;
  // The right-button press does not return while the menu is open, so the check has to run from
  // this timer inside the menu's own loop. Closing the menu there is what lets mousePress return
  // and the test go on.
  QTimer::singleShot(100, this, [&] {
    shown = window.menuMain()->isVisible();
    window.menuMain()->close();
  });
  QTest::mousePress(window.dropZone(), Qt::RightButton);
  QVERIFY(shown);
  QCOMPARE(window.menuMain()->actions().first()->text(),
           QStringLiteral("Open/Hide Main Window(&M)"));
}

void DropZoneTest::facesAndLabel() {
  // A zone built without a window shows no face until it is given one, and open gives it its 34 by
  // 34 size.
  DropZone zone;
  QCOMPARE(zone.face(), DropZone::Face::None);
  zone.open();
  QCOMPARE(zone.size(), QSize(34, 34));
  zone.showBusyFace();
  QCOMPARE(zone.face(), DropZone::Face::Busy);
  zone.showProgress();
  zone.setProgressText("<->");
  QVERIFY(zone.progressShown());
  QCOMPARE(zone.progressText(), QStringLiteral("<->"));
  // Resetting hides the label and puts its text back to "0%", whatever text was set before.
  zone.resetProgress();
  QVERIFY(!zone.progressShown());
  QCOMPARE(zone.progressText(), QStringLiteral("0%"));
  zone.showIdleFace();
  QCOMPARE(zone.face(), DropZone::Face::Idle);
  // The two faces are different pictures.
  const QImage idle = zone.grab().toImage();
  zone.showBusyFace();
  QVERIFY(zone.grab().toImage() != idle);
}

QTEST_MAIN(DropZoneTest)
#include "tst_drop_zone.moc"
