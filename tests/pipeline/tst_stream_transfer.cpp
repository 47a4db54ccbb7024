// The streaming transfer: headers reported once, the body handed out in
// pieces of 1024 bytes as it arrives, failures told apart from a finished body.
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include "downloader/transfer/stream_transfer.h"
#include "tests/support/demo_site.h"

using quillon::StreamTransfer;
using quillon::test::DemoSite;

// Drives StreamTransfer directly against the demo site, with no pipeline around it.
class TestStreamTransfer : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY2(m_site.start(), qPrintable(m_site.errorString())); }

  void bodyArrivesInPiecesOf1024() {
    QNetworkAccessManager manager;
    StreamTransfer inet(&manager);
    QSignalSpy state(&inet, &StreamTransfer::StateChanged);
    QByteArray body;
    QList<qsizetype> sizes;
    connect(&inet, &StreamTransfer::bodyDataAvailable, this, [&] {
      // Chunks are read until GetChunk returns empty, so no buffered bytes stay behind between
      // signals.
      for (QByteArray piece = inet.GetChunk(1024); !piece.isEmpty(); piece = inet.GetChunk(1024)) {
        sizes.append(piece.size());
        body += piece;
      }
    });
    inet.setURL(m_site.streamUrl("demo-t"));
    inet.Execute();
    QTRY_COMPARE_WITH_TIMEOUT(inet.bodyState(), StreamTransfer::Body::Complete, 30000);
    // StateChanged fires once, when the headers arrive, and not again when the body ends.
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.at(0).at(0).toInt(), int(StreamTransfer::icResponseCompleted));
    const QByteArray media = m_site.media("18");
    // Header names are matched regardless of case.
    QCOMPARE(inet.GetHeader("content-LENGTH"), QString::number(media.size()));
    QCOMPARE(inet.statusCode(), 200);
    QCOMPARE(body, media);
    // Every piece but the last is whole.
    for (int i = 0; i + 1 < sizes.size(); ++i) QCOMPARE(sizes.at(i), qsizetype(1024));
    // The last piece holds (size - 1) % 1024 + 1 bytes: 2500 bytes end with a piece of 452, and
    // 2048 bytes end with a whole piece of 1024, never an empty one.
    QCOMPARE(sizes.last(), qsizetype((media.size() - 1) % 1024 + 1));
    QVERIFY(inet.GetChunk(1024).isEmpty());
  }

  void failuresAreToldApart_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("body");
    // Failures before the headers report icError with the body still idle; failures after the
    // headers report completed headers and a Failed body.
    const int error = StreamTransfer::icError;
    const int completed = StreamTransfer::icResponseCompleted;
    QTest::newRow("error status") << m_site.streamUrl("status500-t") << error
                                  << int(StreamTransfer::Body::Idle);
    QTest::newRow("page not found")
        << m_site.host() + "/nothing" << error << int(StreamTransfer::Body::Idle);
    QTest::newRow("not an http address")
        << "ftp://127.0.0.1/x" << error << int(StreamTransfer::Body::Idle);
    QTest::newRow("cut mid-body") << m_site.streamUrl("cut-t") << completed
                                  << int(StreamTransfer::Body::Failed);
    QTest::newRow("stalls") << m_site.streamUrl("stall-t") << completed
                            << int(StreamTransfer::Body::Failed);
  }
  void failuresAreToldApart() {
    QFETCH(QString, url);
    QFETCH(int, state);
    QFETCH(int, body);
    QNetworkAccessManager manager;
    StreamTransfer inet(&manager);
    // A one-second stall timeout lets the stall row fail well inside the wait.
    inet.setStallTimeout(1000);
    QSignalSpy states(&inet, &StreamTransfer::StateChanged);
    qint64 received = 0;
    connect(&inet, &StreamTransfer::bodyDataAvailable, this, [&] {
      for (QByteArray piece = inet.GetChunk(1024); !piece.isEmpty(); piece = inet.GetChunk(1024))
        received += piece.size();
    });
    inet.setURL(url);
    inet.Execute();
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 30000);
    QCOMPARE(states.at(0).at(0).toInt(), state);
    if (state == StreamTransfer::icResponseCompleted) {
      QTRY_COMPARE_WITH_TIMEOUT(int(inet.bodyState()), body, 30000);
      QVERIFY(received < m_site.media("18").size());
      QVERIFY(!inet.errorString().isEmpty());
    } else {
      QVERIFY(!inet.errorString().isEmpty());
      // No second StateChanged follows an error.
      QTest::qWait(100);
      QCOMPARE(states.size(), 1);
    }
  }

  // Cancelling after the headers marks the body Cancelled at once; no further data signal arrives
  // and nothing is left to read.
  void cancelEndsTheRequestSilently() {
    QNetworkAccessManager manager;
    StreamTransfer inet(&manager);
    QSignalSpy states(&inet, &StreamTransfer::StateChanged);
    QSignalSpy data(&inet, &StreamTransfer::bodyDataAvailable);
    inet.setURL(m_site.streamUrl("slow-t"));
    inet.Execute();
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 30000);
    inet.Cancel();
    QCOMPARE(inet.bodyState(), StreamTransfer::Body::Cancelled);
    const qsizetype seen = data.size();
    QTest::qWait(300);
    QCOMPARE(data.size(), seen);
    QVERIFY(inet.GetChunk(1024).isEmpty());
  }

 private:
  DemoSite m_site;
};

QTEST_GUILESS_MAIN(TestStreamTransfer)
#include "tst_stream_transfer.moc"
