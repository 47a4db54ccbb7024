// The page view over QtNetwork: progress while a page arrives, completion at
// the final address, the page text of HEAD and BODY.
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include "downloader/analysis/page_view.h"
#include "downloader/analysis/stream_map.h"
#include "downloader/analysis/verification_marker.h"
#include "tests/support/demo_site.h"

using quillon::PageView;
using quillon::test::DemoSite;

class TestPageView : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(m_site.start(), qPrintable(m_site.errorString())); }

  // Page text is the inner text of HEAD, one blank, then the inner text of BODY. Tag names match
  // in any case and may carry attributes, and a missing close tag takes the rest of the source. A
  // header element is not read as the head. A page with no tags has an empty head, so its text
  // starts with the blank.
  void pageTextIsHeadABlankAndBody_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole page") << "<html><head><title>t</title></head><body><p>b</p></body></html>"
                                << "<title>t</title> <p>b</p>";
    QTest::newRow("tags with attributes, any case")
        << "<HTML><HEAD lang=x>h</HEAD>\n<Body class=\"a\">b</Body></HTML>"
        << "h b";
    QTest::newRow("body not yet arrived") << "<html><head>h</head><body>partial"
                                          << "h partial";
    QTest::newRow("head not yet closed") << "<html><head>h1"
                                         << "h1 ";
    QTest::newRow("header element is not the head")
        << "<html><head>h</head><body><header>x</header></body>"
        << "h <header>x</header>";
    QTest::newRow("no tags") << "just text"
                             << " just text";
  }
  void pageTextIsHeadABlankAndBody() {
    QFETCH(QString, source);
    QFETCH(QString, text);
    QCOMPARE(PageView::PageTextOf(source), text);
  }

  // Completion carries the final address as its first argument. The last ProgressChange has equal
  // first and second arguments once the whole page has come.
  void loadReportsProgressThenCompletion() {
    QNetworkAccessManager manager;
    PageView view(&manager);
    QSignalSpy progress(&view, &PageView::ProgressChange);
    QSignalSpy complete(&view, &PageView::DocumentComplete);
    view.Navigate(m_site.watchUrl("demo0001"));
    QVERIFY(complete.isEmpty());  // never from inside Navigate
    QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 1, 30000);
    QCOMPARE(complete.at(0).at(0).toString(), m_site.watchUrl("demo0001"));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().at(0).toInt(), progress.last().at(1).toInt());
    QVERIFY(view.pageText().size() > 100000);
    QVERIFY(quillon::AnalysePageText(view.pageText()).found);
  }

  // pageText grows while data arrives, so analysis can succeed on a page whose load never ends,
  // while the view stays Busy and sends no completion.
  void aPageThatNeverFinishesIsReadAsItArrives() {
    QNetworkAccessManager manager;
    PageView view(&manager);
    QSignalSpy complete(&view, &PageView::DocumentComplete);
    view.Navigate(m_site.watchUrl("neverends-v"));
    QTRY_VERIFY_WITH_TIMEOUT(quillon::AnalysePageText(view.pageText()).found, 30000);
    QVERIFY(complete.isEmpty());
    QVERIFY(view.Busy());
  }

  // The second Navigate drops the first load, so the only completion is for about:blank, whose
  // page text is just the joining blank. The wait then checks that the dropped load sends nothing
  // late.
  void aNewNavigationSupersedesTheOldOne() {
    QNetworkAccessManager manager;
    PageView view(&manager);
    QSignalSpy complete(&view, &PageView::DocumentComplete);
    view.Navigate(m_site.watchUrl("hang-v"));
    view.Navigate(QStringLiteral("about:blank"));
    QTRY_COMPARE(complete.size(), 1);
    QCOMPARE(complete.at(0).at(0).toString(), QStringLiteral("about:blank"));
    QCOMPARE(view.pageText(), QStringLiteral(" "));
    QTest::qWait(200);
    QCOMPARE(complete.size(), 1);
  }

  void noAnswerCompletesNothing() {
    QNetworkAccessManager manager;
    PageView view(&manager);
    QSignalSpy complete(&view, &PageView::DocumentComplete);
    // A port that nothing listens on: the site's own, once it has stopped.
    DemoSite gone;
    QVERIFY(gone.start());
    const QString url = gone.watchUrl("x");
    gone.stop();
    // A load that fails to connect ends Busy without any DocumentComplete.
    view.Navigate(url);
    QTRY_VERIFY(!view.Busy());
    QCOMPARE(complete.size(), 0);
  }

  // The start-up check relies on this: the check page's load ends once, at
  // the address the site redirected it to.
  void verificationRedirectCompletesOnceAtTheMarkedAddress_data() {
    QTest::addColumn<bool>("captcha");
    QTest::newRow("verification demanded") << true;
    QTest::newRow("page served normally") << false;
  }
  void verificationRedirectCompletesOnceAtTheMarkedAddress() {
    QFETCH(bool, captcha);
    // setCaptcha switches whether the site demands verification on the check page.
    QVERIFY(m_site.setCaptcha(captcha));
    QNetworkAccessManager manager;
    PageView view(&manager);
    QSignalSpy complete(&view, &PageView::DocumentComplete);
    view.Navigate(m_site.host() + QLatin1String(quillon::kCheckPagePath));
    QTRY_COMPARE_WITH_TIMEOUT(complete.size(), 1, 30000);
    // The extra wait catches any second completion after the redirect.
    QTest::qWait(200);
    QCOMPARE(complete.size(), 1);
    const QString address = complete.at(0).at(0).toString();
    // The completion address carries the verification marker only when verification was demanded.
    QCOMPARE(quillon::HasVerificationMarker(address), captcha);
    // The shared site is set back to normal pages for the tests that follow.
    QVERIFY(m_site.setCaptcha(false));
  }

 private:
  // Started in initTestCase, and the captcha state set by a test persists into later test
  // functions.
  DemoSite m_site;
};

QTEST_GUILESS_MAIN(TestPageView)
#include "tst_page_view.moc"
