// Drives the real browser window, with its web engine, against the demo site.
// One window serves every test function: the engine takes seconds to start.
#include "browser/core/browser_texts.h"
#include "browser/core/engine_environment.h"
#include "browser/ui/browser_layout.h"
#include "browser/ui/browser_window.h"
#include "browser/ui/themed_button.h"
#include "site_log.h"
#include "tests/support/demo_site.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QWebEngineHistory>
#include <QWebEngineView>
#include <QtTest>

using namespace quillon::browser;

namespace {

// Milliseconds allowed for a page to finish loading; the engine and the demo site can both be slow
// on a busy machine.
constexpr int kPageWait = 30000;
// How long a search that must not start is given to show itself.
constexpr int kQuietWait = 1500;

}  // namespace

class TestBrowserWindow final : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the settings directory is set in the environment before the window exists,
  // the site is started first because its host is passed to the window, and the window must be
  // exposed and active before the focus and key tests can work.
  void initTestCase() {
    QVERIFY(m_settings.isValid());
    // Points QUILLON_SETTINGS_DIR at the temporary directory before the window is built.
    qputenv("QUILLON_SETTINGS_DIR", m_settings.path().toUtf8());
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    m_window = std::make_unique<BrowserWindow>(m_site.host());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

    // The controls are looked up once by object name; child stops the whole run at once if one is
    // missing, so the later tests never touch a null pointer.
    txtURL = child<QLineEdit>("txtURL");
    txtsearch = child<QLineEdit>("txtsearch");
    wbSearch = child<QWebEngineView>("wbSearch");
    cmdSearch = child<ThemedButton>("cmdSearch");
    cmdDown = child<ThemedButton>("cmdDown");
    cmdExit = child<ThemedButton>("cmdExit");
    lblUrl = child<QLabel>("lblUrl");
    Label4 = child<QLabel>("Label4");

    // The home page is loaded once here and its finished caption awaited, so the first test slot
    // already sees a settled page.
    m_window->openHomePage();
    QTRY_COMPARE_WITH_TIMEOUT(Label4->text(), QStringLiteral("Page Loading Finished."), kPageWait);
  }

  // The window is destroyed while the test object and its site are still alive.
  void cleanupTestCase() { m_window.reset(); }

  // Qt runs the slots in declaration order against the one shared window, so this check of the
  // untouched start state must stay first, and each later test sees what the earlier ones left.
  void startsOnTheSiteHomePage() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Quillon Browser"));
    QVERIFY(m_window->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(txtURL->text(), m_site.host() + QLatin1Char('/'));
    QCOMPARE(txtURL->alignment(), Qt::AlignCenter);
    QCOMPARE(txtsearch->text(), QStringLiteral("Youtube Video Search"));
    QCOMPARE(txtsearch->alignment(), Qt::AlignCenter);
    QCOMPARE(cmdSearch->caption(), QStringLiteral("Search"));
    QCOMPARE(cmdDown->caption(), QStringLiteral("        Download This Video Now!"));
    QCOMPARE(cmdExit->caption(), QStringLiteral("        Exit"));
    QVERIFY(!cmdDown->isEnabled());
    QVERIFY(!lblUrl->isVisible());
    QCOMPARE(lblUrl->text(), QStringLiteral("URL is not available"));
    QVERIFY(!m_window->searchBoxFocused());
    QCOMPARE(child<QWidget>("imgMin")->toolTip(), QStringLiteral("Minimize"));
    QCOMPARE(child<QWidget>("imgExit")->toolTip(), QStringLiteral("Exit"));
  }

  // The window mask leaves out both corner pixels while keeping the middle of the top edge and the
  // download button, so the corners are cut but the straight edges are not.
  void seeThroughCornersAreCutFromTheShape() {
    const QRegion shape = m_window->mask();
    QVERIFY(!shape.isEmpty());
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(QPoint(layout::kWindow.width() - 1, layout::kWindow.height() - 1)));
    QVERIFY(shape.contains(QPoint(layout::kWindow.width() / 2, 1)));
    QVERIFY(shape.contains(layout::kDownButton.center()));
  }

  void verdictFollowsTheAddressBox_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("video");
    QTest::newRow("ends with watch?v=") << "http://127.0.0.1/watch?v=" << false;
    QTest::newRow("id after watch?v=") << "http://127.0.0.1/watch?v=demo0001" << true;
    QTest::newRow("id anywhere in the text") << "look: watch?v=x1 is good" << true;
    QTest::newRow("no marker") << "http://127.0.0.1/results?search_query=a" << false;
    QTest::newRow("marker in capitals") << "http://127.0.0.1/WATCH?v=abc" << false;
  }
  // The box is cleared with a key press and filled with key clicks, so the verdict, its label
  // colour (black for a video page, red otherwise) and the download button are all updated through
  // the box's change handling, not a direct setText.
  void verdictFollowsTheAddressBox() {
    QFETCH(QString, address);
    QFETCH(bool, video);
    // Typed by the user, key by key, as the verdict runs on every change.
    txtURL->setFocus();
    txtURL->selectAll();
    QTest::keyClick(txtURL, Qt::Key_Delete);
    QTest::keyClicks(txtURL, address);
    QCOMPARE(txtURL->text(), address);
    QCOMPARE(lblUrl->text(),
             video ? QStringLiteral("URL is available") : QStringLiteral("URL is not available"));
    QCOMPARE(lblUrl->palette().color(QPalette::WindowText),
             video ? QColor(0, 0, 0) : QColor(255, 0, 0));
    QCOMPARE(cmdDown->isEnabled(), video);
    // The label stays hidden: only the hand-off shows it.
    QVERIFY(!lblUrl->isVisible());
  }

  // Search text is typed first so that a wrongly started search would have something to load;
  // Enter with the focus in the address box must then start no load.
  void enterInTheAddressBoxDoesNotSearch() {
    typeInto(txtsearch, QStringLiteral("cats"));
    txtURL->setFocus();
    QTRY_VERIFY(txtURL->hasFocus());
    QVERIFY(!m_window->searchBoxFocused());
    expectNoNavigation([&] { QTest::keyClick(txtURL, Qt::Key_Return); });
  }

  void enterOnThePageDoesNotSearch() {
    typeInto(txtsearch, QStringLiteral("cats"));
    // The view's focus proxy is the widget that takes the page's keys, so focusing it moves the
    // focus out of the search box.
    QWidget *page = wbSearch->focusProxy();
    QVERIFY(page);
    page->setFocus();
    QTRY_VERIFY(!m_window->searchBoxFocused());
    expectNoNavigation([&] { QTest::keyClick(page, Qt::Key_Return); });
  }

  // The blanks around the words are trimmed, while the blank between them becomes %20; the check
  // on the site's request log shows that the search really reached the server, not only that the
  // address box changed.
  void enterInTheSearchBoxSearches() {
    typeInto(txtsearch, QStringLiteral("  funny cats "));
    QVERIFY(m_window->searchBoxFocused());
    QTest::keyClick(txtsearch, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(txtURL->text(), m_site.host() + "/results?search_query=funny%20cats",
                              kPageWait);
    QTRY_COMPARE_WITH_TIMEOUT(Label4->text(), QStringLiteral("Page Loading Finished."), kPageWait);
    QVERIFY(Requested(m_site, QStringLiteral("/results?search_query=funny%20cats")));
  }

  void placeholderStartsNoSearch_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("as shown") << "Youtube Video Search";
    QTest::newRow("capitals") << "YOUTUBE VIDEO SEARCH";
    QTest::newRow("small letters") << "youtube video search";
  }
  // The exact placeholder in any letter case starts no load when the Search button is clicked.
  void placeholderStartsNoSearch() {
    QFETCH(QString, text);
    txtsearch->setText(text);
    expectNoNavigation([&] { QTest::mouseClick(cmdSearch, Qt::LeftButton); });
  }

  void placeholderWithABlankSearchesTrimmed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::newRow("blank before") << " Youtube Video Search"
                                  << "Youtube%20Video%20Search";
    QTest::newRow("blank after") << "youtube video search "
                                 << "youtube%20video%20search";
  }
  void placeholderWithABlankSearchesTrimmed() {
    QFETCH(QString, text);
    QFETCH(QString, query);
    // Each row begins from the home page, so the address box has to change to this row's results
    // address and the finished caption has to come from this load rather than an earlier one.
    openPage(QStringLiteral("/"));
    txtsearch->setText(text);
    QTest::mouseClick(cmdSearch, Qt::LeftButton);
    const QString address = m_site.host() + "/results?search_query=" + query;
    QTRY_COMPARE_WITH_TIMEOUT(txtURL->text(), address, kPageWait);
    QTRY_COMPARE_WITH_TIMEOUT(Label4->text(), QStringLiteral("Page Loading Finished."), kPageWait);
  }

  // The encoded & and # show that the server received the whole words as one query value.
  void searchWordsReachTheSiteWhole() {
    txtsearch->setText(QStringLiteral("rock & roll #1"));
    QTest::mouseClick(cmdSearch, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        Requested(m_site, QStringLiteral("/results?search_query=rock%20%26%20roll%20%231")),
        kPageWait);
  }

  // The placeholder in mixed letter case stays when the focus arrives by Tab, is cleared by a
  // mouse click, and ordinary text survives a click; the focus is moved away at the end so later
  // tests start outside the search box.
  void clickClearsThePlaceholderButTabDoesNot() {
    txtsearch->setText(QStringLiteral("YouTube video search"));
    txtURL->setFocus();
    QTRY_VERIFY(txtURL->hasFocus());
    QTest::keyClick(txtURL, Qt::Key_Tab);
    QTRY_VERIFY(txtsearch->hasFocus());
    QVERIFY(m_window->searchBoxFocused());
    QCOMPARE(txtsearch->text(), QStringLiteral("YouTube video search"));

    QTest::mouseClick(txtsearch, Qt::LeftButton);
    QCOMPARE(txtsearch->text(), QString());

    txtsearch->setText(QStringLiteral("dogs"));
    QTest::mouseClick(txtsearch, Qt::LeftButton);
    QCOMPARE(txtsearch->text(), QStringLiteral("dogs"));

    txtURL->setFocus();
    QTRY_VERIFY(!m_window->searchBoxFocused());
  }

  // Slots run in the order they were connected, and the window connected its handler first, so
  // each caption recorded here is the one the window has just set for that progress step.
  void progressLabelFollowsTheLoad() {
    QStringList captions;
    // Runs after the window's own handler, which was connected first.
    auto seen =
        connect(wbSearch, &QWebEngineView::loadProgress, this, [&] { captions << Label4->text(); });
    openPage(QStringLiteral("/watch?v=demo0002"));
    disconnect(seen);
    // Every recorded caption must be a loading caption of one to three digits followed by a
    // percent sign; the final caption and the address checks show the load ended on the video
    // page.
    QVERIFY(!captions.isEmpty());
    for (const QString &caption : captions)
      QVERIFY2(QRegularExpression(QStringLiteral("^Loading page\\.\\.\\.\\d{1,3}%$"))
                   .match(caption)
                   .hasMatch(),
               qPrintable(caption));
    QCOMPARE(Label4->text(), QStringLiteral("Page Loading Finished."));
    QCOMPARE(txtURL->text(), m_site.host() + "/watch?v=demo0002");
    QCOMPARE(lblUrl->text(), QStringLiteral("URL is available"));
    QVERIFY(cmdDown->isEnabled());
  }

  void followedLinkShowsItsAddress() {
    openPage(QStringLiteral("/"));
    QVERIFY(!cmdDown->isEnabled());
    // A click on the home page's first clip, as a person would open it.
    wbSearch->page()->runJavaScript(QStringLiteral("document.querySelector('a').click();"));
    QTRY_COMPARE_WITH_TIMEOUT(txtURL->text(), m_site.host() + "/watch?v=demo0001", kPageWait);
    QTRY_COMPARE_WITH_TIMEOUT(Label4->text(), QStringLiteral("Page Loading Finished."), kPageWait);
    QVERIFY(cmdDown->isEnabled());
  }

  // A link with target _blank makes the engine ask for a new window; the window is expected to
  // load it in the same view, so the address box shows the target.
  void linkForANewWindowOpensHere() {
    const QString target = m_site.host() + QStringLiteral("/watch?v=demo0003");
    QSignalSpy finished(wbSearch, &QWebEngineView::loadFinished);
    wbSearch->setHtml(QStringLiteral("<body style='margin:0'><a target='_blank' href='%1' "
                                     "style='display:block;width:400px;height:200px'>new</a>")
                          .arg(target),
                      QUrl(m_site.host() + QStringLiteral("/")));
    QVERIFY(finished.wait(kPageWait));
    QWidget *page = wbSearch->focusProxy();
    QVERIFY(page);
    // A person's click on the link: the engine asks for a new window.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
          // The click is repeated until the site logs the request, because the freshly set page
          // may not yet take input at the first attempt.
          QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(100, 50));
          return Requested(m_site, QStringLiteral("/watch?v=demo0003"));
        }(),
        kPageWait);
    QTRY_COMPARE_WITH_TIMEOUT(txtURL->text(), target, kPageWait);
  }

  // The clipboard is filled first so a copy that never happens cannot pass by chance.
  void handOffPutsTheAddressOnTheClipboard() {
    openPage(QStringLiteral("/watch?v=demo0003"));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("something copied before"));
    QTest::mouseClick(cmdDown, Qt::LeftButton);
    QTRY_COMPARE(clipboard->text(), m_site.host() + "/watch?v=demo0003");

    // Whatever the box holds is handed over as it stands, typed text too.
    const QString typed = QStringLiteral("  my words watch?v=typed%20id ");
    txtURL->setText(typed);
    QVERIFY(cmdDown->isEnabled());
    QTest::mouseClick(cmdDown, Qt::LeftButton);
    QTRY_COMPARE(clipboard->text(), typed);
  }

  void noHandOffWithoutAVideoPage() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("kept"));
    // An address ending in the bare marker disables the button, so the click must leave the
    // clipboard as it was; the short wait gives a wrong copy time to appear.
    txtURL->setText(m_site.host() + "/watch?v=");
    QVERIFY(!cmdDown->isEnabled());
    QTest::mouseClick(cmdDown, Qt::LeftButton);
    QTest::qWait(200);
    QCOMPARE(clipboard->text(), QStringLiteral("kept"));
  }

  void pageDialogsStayQuiet() {
    openPage(QStringLiteral("/"));
    // An alert, a confirm and a prompt would each block the page in a dialog
    // of the engine's; here they return at once, as if cancelled.
    QVariant answer;
    bool done = false;
    wbSearch->page()->runJavaScript(
        QStringLiteral("alert('hi'); [confirm('sure?'), prompt('name?', 'x')].join(',')"),
        [&](const QVariant &result) {
          answer = result;
          done = true;
        });
    QTRY_VERIFY_WITH_TIMEOUT(done, kPageWait);
    // The joined result false, means confirm returned false and prompt returned null, which
    // JavaScript's join turns into an empty string; the alert before them must also have returned,
    // or no result would arrive.
    QCOMPARE(answer.toString(), QStringLiteral("false,"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(windows.begin(), windows.end(),
                         [](QWidget *w) { return w->isVisible() && w->inherits("QDialog"); }));
  }

  // Both the button and the close glyph only emit exitRequested, once per click, without closing
  // the window, so the later tests can still use it.
  void exitButtonAndCloseGlyphEndTheBrowser() {
    QSignalSpy exits(m_window.get(), &BrowserWindow::exitRequested);
    QTest::mouseClick(cmdExit, Qt::LeftButton);
    QCOMPARE(exits.count(), 1);
    QTest::mouseClick(child<QWidget>("imgExit"), Qt::LeftButton);
    QCOMPARE(exits.count(), 2);
  }

  void dragByTheBackgroundMovesTheWindow() {
    const QPoint before = m_window->pos();
    // The point lies on bare background, so the press goes to the window itself; the move by (40,
    // 25) must shift the window by the same amount, and it is moved back afterwards.
    const QPoint grip(300, 20);  // the title bar, bare background
    QTest::mousePress(m_window.get(), Qt::LeftButton, {}, grip);
    QTest::mouseMove(m_window.get(), grip + QPoint(40, 25));
    QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, grip + QPoint(40, 25));
    QTRY_COMPARE(m_window->pos(), before + QPoint(40, 25));
    m_window->move(before);
  }

  // Last: the window may not come back the same way without a window manager.
  void minimiseGlyphMinimises() {
    // The test ends with the window minimised, which is why it runs last.
    QTest::mouseClick(child<QWidget>("imgMin"), Qt::LeftButton);
    QTRY_VERIFY(m_window->windowState() & Qt::WindowMinimized);
  }

 private:
  // Finds a control by object name anywhere under the window; qFatal ends the run when it is
  // missing instead of returning null.
  template <typename T>
  T *child(const char *name) {
    T *found = m_window->findChild<T *>(QLatin1String(name));
    if (!found) qFatal("no control %s", name);
    return found;
  }

  // Waits for real focus before typing, then types key by key so the box's change and focus
  // handling run as they would for a person.
  void typeInto(QLineEdit *box, const QString &text) {
    box->setFocus();
    QTRY_VERIFY(box->hasFocus());
    box->clear();
    QTest::keyClicks(box, text);
  }

  // Loads a page of the site into the view and waits for its end.
  void openPage(const QString &path) {
    // The spy is created before setUrl so a load that ends at once is still caught; the finished
    // caption is then awaited because the label updates after the engine's signal.
    QSignalSpy finished(wbSearch, &QWebEngineView::loadFinished);
    wbSearch->setUrl(QUrl(m_site.host() + path));
    QVERIFY(finished.wait(kPageWait));
    QTRY_COMPARE_WITH_TIMEOUT(Label4->text(), QStringLiteral("Page Loading Finished."), kPageWait);
  }

  // Records the address and history length, runs the action, waits kQuietWait, then requires that
  // no load started and that neither the address nor the history changed.
  template <typename Action>
  void expectNoNavigation(Action action) {
    const QUrl before = wbSearch->url();
    const int historyBefore = wbSearch->history()->count();
    QSignalSpy started(wbSearch, &QWebEngineView::loadStarted);
    action();
    QTest::qWait(kQuietWait);
    QCOMPARE(started.count(), 0);
    QCOMPARE(wbSearch->url(), before);
    QCOMPARE(wbSearch->history()->count(), historyBefore);
  }

  // Declared first, so the temporary settings directory outlives the site and the window; m_window
  // is declared after m_site and so is destroyed before it.
  QTemporaryDir m_settings;
  quillon::test::DemoSite m_site;
  std::unique_ptr<BrowserWindow> m_window;
  QLineEdit *txtURL = nullptr;
  QLineEdit *txtsearch = nullptr;
  QWebEngineView *wbSearch = nullptr;
  ThemedButton *cmdSearch = nullptr;
  ThemedButton *cmdDown = nullptr;
  ThemedButton *cmdExit = nullptr;
  QLabel *lblUrl = nullptr;
  QLabel *Label4 = nullptr;
};

// A hand-written main is needed because the web engine environment must be set and the shared
// OpenGL context attribute given before QApplication is constructed.
int main(int argc, char **argv) {
  PrepareWebEngineEnvironment();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  TestBrowserWindow test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_browser_window.moc"
