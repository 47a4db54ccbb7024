// The chrome of a skinned window on the offscreen platform: the menuMsg
// protocol, the looks of the toolbar and the menu titles, ButtonHeld and
// FromMenu, and the colour-key mask.
#include "common/chrome/art.h"
#include "common/chrome/menu_msg.h"
#include "common/chrome/picture_button.h"
#include "common/chrome/popup_menus.h"
#include "common/chrome/skinned_window.h"
#include "common/chrome/window_chrome.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using quillon::chrome::Art;
using quillon::chrome::PictureButton;
using Look = PictureButton::Look;

namespace {

// Builds art that fills the whole requested size with one colour.
Art solid(QColor colour) {
  return Art([colour](QPainter &p, const QSizeF &s) { p.fillRect(QRectF({0, 0}, s), colour); });
}

// A window of 200x120 whose four corners are cut away by the colour key, with
// three toolbar buttons and one menu title whose menu has a command item for
// every button.
struct Fixture {
  // The background is a rounded rectangle with radius 20 on a 200 by 120 skin, so the corner
  // pixels lie outside it; the three toolbar buttons sit at x 10, 60 and 110, y 40, each 40 by 40,
  // and the menu title at (10, 5), 40 by 20.
  quillon::chrome::SkinnedWindow window;
  quillon::chrome::WindowChrome *chrome = nullptr;
  quillon::chrome::PopupMenus *menus = nullptr;
  QMenu *menu = nullptr;
  // Indexes received through the command signal, in the order they arrive.
  QList<int> commands;

  Fixture() {
    window.setBackground(Art([](QPainter &p, const QSizeF &s) {
                           p.setPen(Qt::NoPen);
                           p.setBrush(QColor(30, 60, 120));
                           p.drawRoundedRect(QRectF({0, 0}, s), 20, 20);
                         }),
                         QSize(200, 120));
    chrome = new quillon::chrome::WindowChrome(&window);
    for (int i = 0; i < 3; ++i)
      chrome->addToolbarButton(QRect(10 + 50 * i, 40, 40, 40), solid(Qt::yellow), solid(Qt::red));
    menus = new quillon::chrome::PopupMenus(chrome->menuMsg(), &window);
    menu = menus->addMenu(QStringLiteral("File"));
    for (int i = 0; i < 3; ++i) menus->addCommandItem(menu, QStringLiteral("Command %1").arg(i), i);
    chrome->addMenuTitle(QRect(10, 5, 40, 20), solid(Qt::cyan), solid(Qt::blue), menu);
    QObject::connect(chrome, &quillon::chrome::WindowChrome::command, chrome,
                     [this](int i) { commands.append(i); });
    window.show();
    QVERIFY2(QTest::qWaitForWindowExposed(&window), "window not shown");
  }

  // Looks of the toolbar buttons in index order, so a test can compare all three at once.
  QList<Look> looks() const {
    QList<Look> result;
    for (int i = 0; i < chrome->toolbarButtonCount(); ++i)
      result.append(chrome->toolbarButton(i)->look());
    return result;
  }
};

// Chooses the menu item with the given text in the popup that is open now.
void chooseInOpenPopup(const QString &text) {
  // Opening a popup blocks in its own event loop, so the choice is queued with a zero timer before
  // the press that opens it and runs once that loop is going. When no item matches, the popup is
  // closed first so the test does not hang, then the test fails.
  QTimer::singleShot(0, [text] {
    auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(popup);
    for (QAction *action : popup->actions()) {
      if (action->text() == text) {
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
        return;
      }
    }
    popup->close();
    QFAIL("no such menu item");
  });
}

}  // namespace

class TestChrome final : public QObject {
  Q_OBJECT

 private slots:
  // The text starts as b0, and each command flips the leading letter between a and b and sets the
  // digit to the command, so b0 becomes a1, then b1, then a2.
  void menuMsgStartsAtB0AndAlternates() {
    Fixture f;
    QCOMPARE(f.chrome->menuMsg()->text(), QStringLiteral("b0"));
    QStringList texts;
    connect(f.chrome->menuMsg(), &quillon::chrome::MenuMsg::changed,
            [&](const QString &t) { texts.append(t); });
    f.menus->sendCommand(1);
    f.menus->sendCommand(1);
    f.menus->sendCommand(2);
    QCOMPARE(texts, (QStringList{"a1", "b1", "a2"}));
    // The same command twice still changes the text, so it runs twice.
    QCOMPARE(f.commands, (QList<int>{1, 1, 2}));
  }

  // A non-digit after the letter, or an index with no button behind it, runs no command.
  void nonDigitTextRunsNoCommand() {
    Fixture f;
    f.chrome->menuMsg()->setText(QStringLiteral("ax"));
    f.chrome->menuMsg()->setText(QStringLiteral("b7"));  // no button 7
    QVERIFY(f.commands.isEmpty());
  }

  void releaseRunsCommandAndLeavesHoverLook_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("releaseAt");  // relative to the button
    QTest::newRow("left, on the button") << Qt::LeftButton << QPoint(20, 20);
    QTest::newRow("left, released off the button") << Qt::LeftButton << QPoint(120, 60);
    QTest::newRow("right button") << Qt::RightButton << QPoint(20, 20);
    QTest::newRow("middle, off the window") << Qt::MiddleButton << QPoint(-300, -300);
  }
  // Whatever the mouse button and wherever it is released, releasing the pressed second button
  // runs command 1 once. By the time the command runs, the held flag is already cleared and the
  // released button shows its hover look, while the others stay plain.
  void releaseRunsCommandAndLeavesHoverLook() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, releaseAt);
    Fixture f;
    PictureButton *second = f.chrome->toolbarButton(1);
    bool heldDuringCommand = true;
    QList<Look> looksDuringCommand;
    connect(f.chrome, &quillon::chrome::WindowChrome::command, [&] {
      heldDuringCommand = f.chrome->buttonHeld();
      looksDuringCommand = f.looks();
    });
    QTest::mousePress(second, button, {}, QPoint(20, 20));
    QCOMPARE(f.looks(), (QList<Look>{Look::Plain, Look::Pressed, Look::Plain}));
    QVERIFY(f.chrome->buttonHeld());
    QTest::mouseRelease(second, button, {}, releaseAt);
    QCOMPARE(f.commands, QList<int>{1});
    QVERIFY(!heldDuringCommand);
    QCOMPARE(looksDuringCommand, (QList<Look>{Look::Plain, Look::Hover, Look::Plain}));
    QVERIFY(!f.chrome->buttonHeld());
    QVERIFY(!f.chrome->fromMenu());
  }

  // Hover moves from button to button, but while button 0 is held a move over button 2 changes
  // nothing, and leaving for the bare background clears every look.
  void hoverIsIgnoredWhileAButtonIsHeld() {
    Fixture f;
    QTest::mouseMove(f.chrome->toolbarButton(0), QPoint(5, 5));
    QCOMPARE(f.looks(), (QList<Look>{Look::Hover, Look::Plain, Look::Plain}));
    QTest::mouseMove(f.chrome->toolbarButton(2), QPoint(5, 5));
    QCOMPARE(f.looks(), (QList<Look>{Look::Plain, Look::Plain, Look::Hover}));
    QTest::mousePress(f.chrome->toolbarButton(0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(f.chrome->toolbarButton(2), QPoint(6, 6));
    QCOMPARE(f.looks(), (QList<Look>{Look::Pressed, Look::Plain, Look::Plain}));
    QTest::mouseRelease(f.chrome->toolbarButton(0), Qt::LeftButton, {}, QPoint(5, 5));
    // Moving over the bare background clears every look.
    QTest::mouseMove(&f.window, QPoint(190, 100));
    QCOMPARE(f.looks(), (QList<Look>{Look::Plain, Look::Plain, Look::Plain}));
  }

  void menuCommandLeavesEveryButtonPlain() {
    Fixture f;
    // A button left in its hover look by an earlier release...
    QTest::mouseClick(f.chrome->toolbarButton(2), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.looks(), (QList<Look>{Look::Plain, Look::Plain, Look::Hover}));
    bool fromMenuSeenInCommand = true;
    bool heldInCommand = false;
    connect(f.chrome, &quillon::chrome::WindowChrome::command, [&] {
      fromMenuSeenInCommand = f.chrome->fromMenu();
      heldInCommand = f.chrome->buttonHeld();
    });
    // ...then the same command chosen from the title's popup.
    QSignalSpy closed(f.chrome, &quillon::chrome::WindowChrome::menuClosed);
    chooseInOpenPopup(QStringLiteral("Command 2"));
    // The press opens the popup and returns only after the queued choice has run, so command 2 has
    // been received a second time when the checks below run.
    QTest::mousePress(f.chrome->menuTitle(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.commands, (QList<int>{2, 2}));
    QCOMPARE(f.looks(), (QList<Look>{Look::Plain, Look::Plain, Look::Plain}));
    QVERIFY(!fromMenuSeenInCommand);  // cleared by the release step it ran
    QVERIFY(!heldInCommand);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!f.chrome->buttonHeld());
    QCOMPARE(f.chrome->menuMsg()->text(), QStringLiteral("a2"));
    // The menu title keeps its pressed look until its own release, then shows its hover look.
    QCOMPARE(f.chrome->menuTitle(0)->look(), Look::Pressed);
    QTest::mouseRelease(f.chrome->menuTitle(0), Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(f.chrome->menuTitle(0)->look(), Look::Hover);
  }

  void popupOpensAtTheOffsetBelowTheTitle_data() {
    QTest::addColumn<int>("offset");
    // At 15 twips per pixel, 300 twips give 20 pixels and 250 give 16.67, rounded to 17.
    QTest::newRow("downloader, 300 twips") << 20;
    QTest::newRow("converter, 250 twips") << 17;
  }
  void popupOpensAtTheOffsetBelowTheTitle() {
    QFETCH(int, offset);
    Fixture f;
    f.chrome->setMenuPopupOffset(offset);
    QPoint shownAt;
    QTimer::singleShot(0, [&] {
      auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
      QVERIFY(popup);
      shownAt = popup->pos();
      popup->close();
    });
    QTest::mousePress(f.chrome->menuTitle(0), Qt::LeftButton, {}, QPoint(5, 5));
    // The popup's top-left must be the title's left edge, 10, and its top, 5, plus the offset,
    // mapped to the screen; closing it without a choice runs no command.
    QCOMPARE(shownAt, f.window.mapToGlobal(QPoint(10, 5 + offset)));
    QVERIFY(f.commands.isEmpty());
    QVERIFY(!f.chrome->buttonHeld());
  }

  void colourKeyPixelsAreOutsideTheMask() {
    Fixture f;
    const QImage skin = f.window.skin();
    // Pixel (0, 0) lies outside the rounded rectangle and so keeps the colour key, while the
    // centre has the background colour.
    QCOMPARE(skin.pixel(0, 0), quillon::chrome::kColourKey);
    QCOMPARE(skin.pixel(100, 60), qRgb(30, 60, 120));
    const QRegion mask = f.window.mask();
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(199, 119)));
    QVERIFY(mask.contains(QPoint(100, 60)));
    QVERIFY(mask.contains(QPoint(100, 0)));  // the straight top edge
    // Every pixel is either the colour key and outside, or inside: no fringe.
    for (int y = 0; y < skin.height(); ++y)
      for (int x = 0; x < skin.width(); ++x)
        QCOMPARE(mask.contains(QPoint(x, y)), skin.pixel(x, y) != quillon::chrome::kColourKey);
  }

  // A square that the art itself paints in the key colour is cut out just like the background
  // corners, while the white around it stays inside.
  void exactColourKeyPaintedByTheArtIsSeeThrough() {
    quillon::chrome::SkinnedWindow window;
    window.setBackground(Art([](QPainter &p, const QSizeF &s) {
                           p.fillRect(QRectF({0, 0}, s), Qt::white);
                           p.fillRect(QRect(10, 10, 5, 5), QColor(255, 0, 255));
                         }),
                         QSize(40, 40));
    QVERIFY(!window.mask().contains(QPoint(12, 12)));
    QVERIFY(window.mask().contains(QPoint(20, 20)));
  }

  // With no window manager on the offscreen platform, a press on the background starts a move by
  // hand; a move to (130, 50) from the press at (100, 30) must shift the window by (30, 20). The
  // move event is built by hand so it carries the held left button.
  void dragWithoutWindowManagerMovesByHand() {
    Fixture f;
    f.window.move(100, 100);
    const QPoint start = f.window.pos();
    QTest::mousePress(&f.window, Qt::LeftButton, {}, QPoint(100, 30));
    QVERIFY(f.window.movingByHand());
    QMouseEvent move(QEvent::MouseMove, QPointF(130, 50), f.window.mapToGlobal(QPointF(130, 50)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&f.window, &move);
    QCOMPARE(f.window.pos(), start + QPoint(30, 20));
    QTest::mouseRelease(&f.window, Qt::LeftButton, {}, QPoint(130, 50));
    QVERIFY(!f.window.movingByHand());
    QVERIFY(f.commands.isEmpty());
  }

  // At pixel ratio 2 a 16 by 16 art renders to 32 by 32 pixels marked with ratio 2, so it is drawn
  // at full resolution rather than scaled up. The middle pixel (16, 16) is where the two strokes
  // of the glyph cross, and the corner stays transparent.
  void artRendersCrispAtHigherPixelRatio() {
    const Art art = quillon::chrome::CloseGlyph(Qt::black);
    const QImage one = art.render(QSize(16, 16), 1.0);
    const QImage two = art.render(QSize(16, 16), 2.0);
    QCOMPARE(one.size(), QSize(16, 16));
    QCOMPARE(two.size(), QSize(32, 32));
    QCOMPARE(two.devicePixelRatio(), 2.0);
    QVERIFY(qAlpha(two.pixel(16, 16)) > 200);  // the crossing of the glyph
    QCOMPARE(qAlpha(two.pixel(0, 0)), 0);
    // Text that is not SVG gives a null art.
    QVERIFY(Art::fromSvg("not svg").isNull());
    const Art svg = Art::fromSvg(
        "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
        "<rect width='10' height='10' fill='#ff0000'/></svg>");
    QVERIFY(!svg.isNull());
    // The 10 by 10 red SVG rendered at 20 by 20 and ratio 2 makes a 40 by 40 image, and its last
    // pixel (39, 39) is red, so the drawing is stretched to the whole requested size.
    QCOMPARE(svg.render(QSize(20, 20), 2.0).pixel(39, 39), qRgb(255, 0, 0));
  }
};

// A full QApplication is created because the chrome is made of widgets and popups.
QTEST_MAIN(TestChrome)
#include "tst_chrome.moc"
