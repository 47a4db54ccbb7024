// The colour key on a real X server: pixels of RGB(255,0,255) in a skinned
// window's background show and pass clicks to what lies beneath.
#include "common/chrome/art.h"
#include "common/chrome/skinned_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QtTest>

using quillon::chrome::Art;

namespace {

class ClickRecorder final : public QWidget {
 public:
  QList<QPoint> presses;

 protected:
  void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(0, 200, 0)); }
  void mousePressEvent(QMouseEvent *event) override {
    presses.append(event->globalPosition().toPoint());
  }
};

bool xdotool(const QStringList &arguments) {
  return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

}  // namespace

class TestChromeX11 final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs an X server");
  }

  void colourKeyIsSeeThroughAndClickThrough() {
    ClickRecorder beneath;
    beneath.setWindowFlags(Qt::FramelessWindowHint);
    beneath.setGeometry(50, 50, 400, 300);
    beneath.show();
    QVERIFY(QTest::qWaitForWindowExposed(&beneath));

    quillon::chrome::SkinnedWindow skinned;
    // A blue body with a 40x40 hole of the colour key in its middle.
    skinned.setBackground(Art([](QPainter &p, const QSizeF &s) {
                            p.fillRect(QRectF({0, 0}, s), QColor(20, 40, 160));
                            p.fillRect(QRect(80, 60, 40, 40), QColor(255, 0, 255));
                          }),
                          QSize(200, 160));
    skinned.move(100, 100);
    skinned.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skinned));
    const QPoint hole = skinned.mapToGlobal(QPoint(100, 80));
    const QPoint body = skinned.mapToGlobal(QPoint(20, 20));

    QScreen *screen = QGuiApplication::primaryScreen();
    QTRY_VERIFY_WITH_TIMEOUT(
        screen->grabWindow(0, hole.x(), hole.y(), 1, 1).toImage().pixel(0, 0) == qRgb(0, 200, 0),
        10000);
    QCOMPARE(screen->grabWindow(0, body.x(), body.y(), 1, 1).toImage().pixel(0, 0),
             qRgb(20, 40, 160));

    QVERIFY(
        xdotool({"mousemove", QString::number(hole.x()), QString::number(hole.y()), "click", "1"}));
    QTRY_COMPARE_WITH_TIMEOUT(beneath.presses.size(), 1, 10000);
    QCOMPARE(beneath.presses.first(), hole);

    // A press on the body goes to the skinned window (and drags it, by hand,
    // since there is no window manager), not to the window beneath.
    QVERIFY(xdotool({"mousemove", QString::number(body.x()), QString::number(body.y()), "mousedown",
                     "1", "mousemove", QString::number(body.x() + 40),
                     QString::number(body.y() + 30), "mouseup", "1"}));
    QTRY_COMPARE_WITH_TIMEOUT(skinned.pos(), QPoint(140, 130), 10000);
    QCOMPARE(beneath.presses.size(), 1);
  }
};

QTEST_MAIN(TestChromeX11)
#include "tst_chrome_x11.moc"
