// The local video site keeps the contract the downloader relies on.
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include "downloader/analysis/page_view.h"
#include "downloader/analysis/stream_map.h"
#include "tests/support/demo_site.h"

using quillon::test::DemoSite;

namespace {

// Holds what Fetch reads from a finished reply. The status stays 0 when no HTTP answer came,
// because toInt on an invalid attribute gives 0.
struct Answer {
  int status = 0;
  QByteArray body;
  QByteArray length;  // the Content-Length header, empty when absent
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// Blocks on a local event loop until the reply finishes. A transfer that stalls for 20 seconds
// ends with an error, which also finishes the reply and quits the loop.
Answer Fetch(const QString &url) {
  QNetworkAccessManager manager;
  QNetworkRequest request{QUrl(url)};
  request.setTransferTimeout(20000);
  QNetworkReply *reply = manager.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  Answer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.body = reply->readAll();
  answer.length = reply->rawHeader("Content-Length");
  answer.error = reply->error();
  reply->deleteLater();
  return answer;
}

}  // namespace

class TestDemoSite : public QObject {
  Q_OBJECT

 private slots:
  // A failed start stops the run at once and reports the site's own error text.
  void initTestCase() { QVERIFY2(m_site.start(), qPrintable(m_site.errorString())); }

  // The page id selects the page variant the site serves. Large pages must be at least 100 KiB of
  // bytes and small ones under 32767 characters of page text. The found and itag columns hold what
  // AnalysePageText must report.
  void watchPageHoldsAMapOfSeveralItags_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("small");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("itag");
    QTest::newRow("large page, itag 18 preferred") << "demo0001" << false << true << 18;
    QTest::newRow("no map") << "nomap-1" << false << false << 0;
    QTest::newRow("unknown itags only") << "unknownitag-1" << false << false << 0;
    QTest::newRow("https addresses") << "https-1" << false << false << 0;
    QTest::newRow("later itag 22 wins") << "only22-1" << false << true << 22;
    QTest::newRow("small page encoded once") << "small-1" << true << false << 0;
    QTest::newRow("small page encoded twice") << "smalldouble-1" << true << true << 18;
  }
  void watchPageHoldsAMapOfSeveralItags() {
    QFETCH(QString, id);
    QFETCH(bool, small);
    QFETCH(bool, found);
    QFETCH(int, itag);
    const Answer page = Fetch(m_site.watchUrl(id));
    QCOMPARE(page.status, 200);
    // PageTextOf reduces the HTML to its head text, a blank and its body text before analysis.
    const QString text = quillon::PageView::PageTextOf(QString::fromUtf8(page.body));
    if (small) {
      QVERIFY(text.size() < 32767);
    } else {
      QVERIFY(page.body.size() >= 100 * 1024);
    }
    const quillon::StreamChoice choice = quillon::AnalysePageText(text);
    QCOMPARE(choice.found, found);
    if (!found) return;
    QCOMPARE(choice.itag, itag);
    // The chosen address must lead back to the local site's /videoplayback path, and for the
    // only22 page to its later variant.
    QVERIFY(choice.streamAddress.startsWith(m_site.host() + "/videoplayback?"));
    if (id.startsWith("only22")) QVERIFY(choice.streamAddress.contains("variant=late"));
    // The chosen address serves the stream with its length.
    const Answer stream = Fetch(choice.streamAddress);
    QCOMPARE(stream.status, 200);
    // The served Content-Length must match the bytes received, and the body must be over 1000
    // bytes.
    QCOMPARE(stream.length.toLongLong(), qint64(stream.body.size()));
    QVERIFY(stream.body.size() > 1000);
  }

  // The id prefix picks the fault, and whole means the body equals the site's itag-18 media byte
  // for byte.
  void streamFaults_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("hasLength");
    QTest::addColumn<bool>("whole");
    QTest::newRow("plain") << "demo0002" << 200 << true << true;
    QTest::newRow("500") << "status500-1" << 500 << true << true;
    QTest::newRow("no length") << "nolength-1" << 200 << false << true;
    QTest::newRow("length 0") << "zerolength-1" << 200 << true << false;
    QTest::newRow("cut mid-body") << "cut-1" << 200 << true << false;
  }
  void streamFaults() {
    QFETCH(QString, id);
    QFETCH(int, status);
    QFETCH(bool, hasLength);
    QFETCH(bool, whole);
    const Answer answer = Fetch(m_site.streamUrl(id));
    QCOMPARE(answer.status, status);
    QCOMPARE(!answer.length.isEmpty(), hasLength);
    // Bodies of error answers are not compared with the media.
    if (status != 200) return;
    const QByteArray media = m_site.media("18");
    QCOMPARE(answer.body == media, whole);
    if (id.startsWith("cut")) {
      // A cut stream passes whether it ends as a network error or as a short body.
      QVERIFY(answer.error != QNetworkReply::NoError || answer.body.size() < media.size());
    }
  }

  // The failure count belongs to the shared site, so these results hold only while nothing else in
  // the run has fetched flaky500-1.
  void flakyStreamRecoversOnTheThirdRequest() {
    QCOMPARE(Fetch(m_site.streamUrl("flaky500-1")).status, 500);
    QCOMPARE(Fetch(m_site.streamUrl("flaky500-1")).status, 500);
    QCOMPARE(Fetch(m_site.streamUrl("flaky500-1")).status, 200);
  }

  void faultCanBeSetAtRunTime() {
    QVERIFY(m_site.setFault("anyid", "status500"));
    QCOMPARE(Fetch(m_site.streamUrl("anyid")).status, 500);
    // An empty fault name clears the fault for that id.
    QVERIFY(m_site.setFault("anyid", ""));
    QCOMPARE(Fetch(m_site.streamUrl("anyid")).status, 200);
  }

  void searchHomeAndReports() {
    QCOMPARE(Fetch(m_site.host()).status, 200);
    const Answer results = Fetch(m_site.host() + "/results?search_query=cats");
    QCOMPARE(results.status, 200);
    QVERIFY(results.body.contains("watch?v="));
    QCOMPARE(Fetch(m_site.host() + "/suggest/post.php?name=a&content=b%20c").status, 200);
    const QJsonArray reports = m_site.reports();
    // Exactly one report is expected because this is the only post made to the shared site in this
    // run. The %20 in the query comes back decoded as a blank.
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.at(0).toObject().value("fields").toObject().value("content").toString(),
             QStringLiteral("b c"));
    QVERIFY(m_site.requests("/results").size() >= 1);
  }

 private:
  // One site serves every test function, so faults, the captcha setting, reports and request logs
  // carry over between them.
  DemoSite m_site;
};

QTEST_GUILESS_MAIN(TestDemoSite)
#include "tst_demo_site.moc"
