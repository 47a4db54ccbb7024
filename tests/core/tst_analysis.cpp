/*
 * Tests the page-analysis text helpers: percent decoding, choosing a stream from a page's URL map,
 * the progress percent and status texts, the verification marker and message, and the elapsed-time
 * clock. The stream-choice cases are built from helpers that make map entries, their expected
 * decoded addresses and pages too long to be decoded whole. Most of them compare the fast
 * AnalysePageText with the literal reference search field by field, and a seeded random test
 * checks that the two agree over many pages made of mixed pieces.
 */
#include <QRandomGenerator>
#include <QtTest>

#include "downloader/analysis/analysis_texts.h"
#include "downloader/analysis/stream_map.h"
#include "downloader/analysis/task_clock.h"
#include "downloader/analysis/url_decode.h"
#include "downloader/analysis/verification_marker.h"
#include "tests/core/reference_stream_map.h"

using namespace quillon;

namespace {

// One entry of a map as pages carry it: the stream address percent-encoded,
// its fields separated by JavaScript's "\u0026", so the entry ends at the
// backslash.
QString entry(int itag, const QString &id, const QString &scheme = QStringLiteral("http")) {
  // Built by concatenation: the percent signs must not meet QString::arg.
  const QString number = QString::number(itag);
  return QLatin1String("url=") + scheme +
         QLatin1String("%3A%2F%2Fr1.video.test%2Fvideoplayback%3Fid%3D") + id +
         QLatin1String("%26itag%3D") + number +
         QLatin1String("\\u0026quality=hd720\\u0026type=video%2Fmp4\\u0026itag=") + number;
}

QString address(int itag, const QString &id) {
  return QStringLiteral("http://r1.video.test/videoplayback?id=%1&itag=%2").arg(id).arg(itag);
}

// A page long enough not to decode whole, with the map near its end.
QString page(const QStringList &entries, int padding = 40000) {
  // Entries are joined by commas and followed by more page text, so no anchor falls in the last 30
  // characters; the default padding keeps the page above the length UrlDecode accepts.
  QString filler;
  while (filler.size() < padding)
    filler += QStringLiteral("<div class=\"item\">some content here</div>\n");
  return QStringLiteral("<title>v</title> ") + filler +
         QStringLiteral("<script>var config = {\"args\": {\"url_encoded_fmt_stream_map\": \"") +
         entries.join(QLatin1Char(',')) +
         QStringLiteral("\", \"length_seconds\": \"212\"}};</script>\n</body>");
}

// Compares every field, each itag slot included, so a difference from the reference is reported at
// the field where it lies.
void compareChoices(const StreamChoice &got, const StreamChoice &expected) {
  QCOMPARE(got.markerFound, expected.markerFound);
  QCOMPARE(got.found, expected.found);
  QCOMPARE(got.itag, expected.itag);
  QCOMPARE(got.streamAddress, expected.streamAddress);
  for (size_t i = 0; i < got.itagEntries.size(); ++i)
    QCOMPARE(got.itagEntries[i], expected.itagEntries[i]);
}

}  // namespace

class TestAnalysis : public QObject {
  Q_OBJECT

 private slots:
  void urlDecode_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("decoded");
    // + becomes a space, each valid pair becomes one character, and a percent sign without two
    // characters after it is kept as it is.
    QTest::newRow("plus, pairs and a trailing percent") << "a+b%41%7e%" << true << "a bA~%";
    QTest::newRow("percent among the last two") << "ab%4" << true << "ab%4";
    QTest::newRow("lower and upper hex") << "%2f%2F" << true << "//";
    // Each pair decodes to one character on its own, so the two bytes of a UTF-8 sequence stay two
    // Latin-1 characters.
    QTest::newRow("pairs are not joined") << "%C3%A9" << true << QString::fromUtf8("Ã©");
    QTest::newRow("one byte, one character") << "%e9" << true << QString::fromUtf8("é");
    QTest::newRow("zero byte") << "a%00b" << true << QString(QStringLiteral("a")) + QChar(0) + "b";
    QTest::newRow("not hexadecimal") << "a%zzb" << false << "";
    QTest::newRow("half hexadecimal") << "%4g0" << false << "";
    QTest::newRow("empty") << "" << true << "";
    // The limit lies between 32,766 and 32,767 characters of input; longer texts fail whatever
    // they contain.
    QTest::newRow("32,766 characters decode")
        << QString(32766, QLatin1Char('+')) << true << QString(32766, QLatin1Char(' '));
    QTest::newRow("32,767 characters fail") << QString(32767, QLatin1Char('a')) << false << "";
    QTest::newRow("32,768 characters fail") << QString(32768, QLatin1Char('a')) << false << "";
  }
  void urlDecode() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, decoded);
    const std::optional<QString> result = UrlDecode(text);
    QCOMPARE(result.has_value(), ok);
    if (ok) QCOMPARE(*result, decoded);
  }

  void streamChoice_data() {
    QTest::addColumn<QString>("pageText");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("itag");
    QTest::addColumn<QString>("stream");
    // The priority as these rows fix it: 18 before 22, 35 before 34 and 37, 37 before 38; an
    // unknown itag such as 5 is never chosen.
    QTest::newRow("18 preferred to 22")
        << page({entry(22, "a"), entry(18, "b")}) << true << 18 << address(18, "b");
    QTest::newRow("35 of 34, 35, 37")
        << page({entry(34, "a"), entry(35, "b"), entry(37, "c")}) << true << 35 << address(35, "b");
    QTest::newRow("37 of 37 and 38")
        << page({entry(38, "a"), entry(37, "b")}) << true << 37 << address(37, "b");
    // With two entries of the same itag, the later one's address wins.
    QTest::newRow("later of two 22")
        << page({entry(22, "first"), entry(22, "second")}) << true << 22 << address(22, "second");
    QTest::newRow("full priority order") << page({entry(38, "a"), entry(37, "b"), entry(34, "c"),
                                                  entry(35, "d"), entry(22, "e"), entry(18, "f")})
                                         << true << 18 << address(18, "f");
    QTest::newRow("unknown itag alone") << page({entry(5, "a")}) << false << 0 << "";
    QTest::newRow("unknown itag beside a known one")
        << page({entry(5, "a"), entry(34, "b")}) << true << 34 << address(34, "b");
    // The anchor needs http right after url=, so https entries are never anchored.
    QTest::newRow("https addresses are not anchors")
        << page({entry(18, "a", "https")}) << false << 0 << "";
    // The anchor's letter case is ignored, and the address keeps the case it had, with only its
    // first four characters dropped.
    QTest::newRow("anchor in other letter case")
        << page({entry(22, "a").replace(QLatin1String("url=http%3A%2F%2F"),
                                        QLatin1String("URL=HTTP%3a%2f%2f"))})
        << true << 22 << "HTTP://r1.video.test/videoplayback?id=a&itag=22";
    QTest::newRow("marker in capitals") << page({entry(18, "a")})
                                               .replace(QLatin1String("url_encoded_fmt_stream_map"),
                                                        QLatin1String("URL_ENCODED_FMT_STREAM_MAP"))
                                        << true << 18 << address(18, "a");
    QTest::newRow("no marker")
        << page({entry(18, "a")}).remove(QLatin1String("url_encoded_fmt_stream_map")) << false << 0
        << "";
    // Only entries after the marker are searched; otherwise the early 18 would win over 22.
    QTest::newRow("entries before the marker are not read")
        << entry(18, "early") + page({entry(22, "a")}) << true << 22 << address(22, "a");
    // Only the seven characters itag=22 are compared, so a three-digit value starting with 22 is
    // filed under 22.
    QTest::newRow("itag=223 counts as 22")
        << page({QStringLiteral("url=http%3A%2F%2Fh%2Fv%3Fitag%3D223\\u0026x")}) << true << 22
        << "http://h/v?itag=223";
    // The %zz makes decoding fail, so the entry stays encoded and itag%3D22 never reads as
    // itag=22.
    QTest::newRow("broken encoding stays undecoded and shows no itag")
        << page({QStringLiteral("url=http%3A%2F%2Fh%2Fv%zz%26itag%3D22\\u0026x")}) << false << 0
        << "";
    // With decoding failed, a plain itag=18 still matches and the address is the raw text after
    // url=.
    QTest::newRow("broken encoding with a plain itag field")
        << page({QStringLiteral("url=http%3A%2F%2Fh%2Fv%zz&itag=18\\u0026x")}) << true << 18
        << "http%3A%2F%2Fh%2Fv%zz&itag=18";
    QTest::newRow("encoded letters of the itag field")
        << page({QStringLiteral("url=http%3A%2F%2Fh%2Fv%3F%69tag%3d37\\u0026x")}) << true << 37
        << "http://h/v?itag=37";
  }
  void streamChoice() {
    QFETCH(QString, pageText);
    QFETCH(bool, found);
    QFETCH(int, itag);
    QFETCH(QString, stream);
    const StreamChoice choice = AnalysePageText(pageText);
    QCOMPARE(choice.found, found);
    QCOMPARE(choice.itag, itag);
    QCOMPARE(choice.streamAddress, stream);
    compareChoices(choice, testing::ReferenceAnalysePageText(pageText));
  }

  void anchorWithinTheLast30CharactersIsNotRead() {
    const QString head =
        QString(40000, QLatin1Char('x')) + QStringLiteral("url_encoded_fmt_stream_map\": \"");
    // The anchored text is 28 characters long, so 3 fill characters put the anchor 31 from the
    // end, the last position examined, and 2 put it 30 from the end; the 40,000-character head
    // keeps the page from being decoded whole.
    const QString anchored = QStringLiteral("url=http%3A%2F%2Fh%2Fitag=18");
    // Anchor starting 31 characters before the end: the last one examined.
    QString atLimit = head + anchored + QString(31 - anchored.size(), QLatin1Char('z'));
    QVERIFY(AnalysePageText(atLimit).found);
    // One character later, within the last 30: not examined.
    QString pastLimit = head + anchored + QString(30 - anchored.size(), QLatin1Char('z'));
    QVERIFY(!AnalysePageText(pastLimit).found);
    compareChoices(AnalysePageText(atLimit), testing::ReferenceAnalysePageText(atLimit));
    compareChoices(AnalysePageText(pastLimit), testing::ReferenceAnalysePageText(pastLimit));
  }

  void entryWithoutBackslashStopsBeforeTheLastCharacter() {
    const QString text = QString(40000, QLatin1Char('x')) +
                         QStringLiteral(
                             "url_encoded_fmt_stream_map\": \"url=http%3A%2F%2Fh%2Fv"
                             "%3Fitag%3D22%26tail_without_backslash_to_the_end.X");
    // The trailing X is the page's last character and never part of an entry, so the address ends
    // at the full stop.
    const StreamChoice choice = AnalysePageText(text);
    QVERIFY(choice.found);
    QCOMPARE(choice.streamAddress,
             QStringLiteral("http://h/v?itag=22&tail_without_backslash_to_the_end."));
  }

  void shortPageIsSearchedDecoded() {
    // A page short enough to decode loses its encoded anchors ...
    const QString small = page({entry(18, "a")}, 100);
    // A page below kUrlDecodeLimit is decoded whole before the search, which turns its %3A into a
    // colon and so removes the anchor.
    QVERIFY(small.size() < kUrlDecodeLimit);
    const StreamChoice plain = AnalysePageText(small);
    QVERIFY(plain.markerFound);
    QVERIFY(!plain.found);
    // ... so only a map encoded twice is found there.
    const QString twice =
        page({QStringLiteral("url=http%253A%252F%252Fh%252Fv%253Fitag%253D18%5Cx")}, 100);
    // Encoded twice, the entry is singly encoded after the page decode; %5C becomes the backslash
    // that ends it, and the entry's own decode gives the plain address.
    const StreamChoice choice = AnalysePageText(twice);
    QVERIFY(choice.found);
    QCOMPARE(choice.streamAddress, QStringLiteral("http://h/v?itag=18"));
    compareChoices(choice, testing::ReferenceAnalysePageText(twice));
  }

  void longSChoosesLikeUpperCasing() {
    // Upper-casing turns U+017F (long s) into "S", so it matches the marker.
    QString text = page({entry(18, "a")});
    text.replace(QLatin1String("fmt_stream_map"), QString::fromUtf8("fmt_\u017Ftream_map"));
    compareChoices(AnalysePageText(text), testing::ReferenceAnalysePageText(text));
    QVERIFY(AnalysePageText(text).found);
  }

  // Random pages built from the pieces that matter, both short (decoded whole)
  // and long: the fast search must agree with the literal one on every one.
  void agreesWithTheLiteralSearch() {
    static const QStringList pieces = {"url=http%3A%2F%2F",
                                       "URL=HTTP%3a%2F%2f",
                                       "url_encoded_fmt_stream_map\"",
                                       "itag=",
                                       "%26itag%3D",
                                       "%69tag%3D",
                                       "%2569tag%253D",
                                       "url=http%253A%252F%252F",
                                       "22",
                                       "18",
                                       "35",
                                       "38",
                                       "5",
                                       "\\",
                                       "\\u0026",
                                       "%",
                                       "%z",
                                       "%4",
                                       "%41",
                                       "+",
                                       ",",
                                       "&",
                                       "=",
                                       "a",
                                       "x",
                                       QString::fromUtf8("\u017F"),
                                       QString::fromUtf8("\u0131"),
                                       " ",
                                       "\""};
    // A fixed seed makes every round reproducible, so a failing round number identifies its page.
    QRandomGenerator random(20261213);
    for (int round = 0; round < 1500; ++round) {
      // One round in ten starts with 33,000 characters, past the decode limit, so the search runs
      // both on pages decoded whole and on undecoded ones.
      const bool longPage = round % 10 == 0;
      QString text;
      if (longPage) text = QString(33000, QLatin1Char('y'));
      const int count = 5 + random.bounded(120);
      if (random.bounded(2)) text += QLatin1String("url_encoded_fmt_stream_map\"");
      for (int i = 0; i < count; ++i) text += pieces.at(random.bounded(pieces.size()));
      text += QString(random.bounded(40), QLatin1Char('t'));
      const StreamChoice fast = AnalysePageText(text);
      const StreamChoice slow = testing::ReferenceAnalysePageText(text);
      // Only found, the address and the itag slots are compared; a failure names the round and
      // shows the last 400 characters of its page.
      if (fast.found != slow.found || fast.streamAddress != slow.streamAddress ||
          fast.itagEntries != slow.itagEntries)
        QFAIL(qPrintable(QStringLiteral("differs on page %1: %2").arg(round).arg(text.right(400))));
    }
  }

  void analysisPercent_data() {
    QTest::addColumn<int>("progress");
    QTest::addColumn<int>("progressMax");
    QTest::addColumn<int>("percent");
    // Progress times 100 divided by the maximum, rounded to nearest with halves to even: 1/8 is
    // 12.5 and gives 12, 3/8 is 37.5 and gives 38.
    QTest::newRow("512 of 1024") << 512 << 1024 << 50;
    QTest::newRow("half goes down to even") << 1 << 8 << 12;
    QTest::newRow("half goes up to even") << 3 << 8 << 38;
    QTest::newRow("nearest") << 2 << 3 << 67;
    // A zero maximum gives 0, and so does a product past the int range: 21,474,837 × 100 =
    // 2,147,483,700 exceeds 2,147,483,647, while 21,474,836 × 100 still fits.
    QTest::newRow("zero maximum") << 5 << 0 << 0;
    QTest::newRow("product overflows") << 21474837 << 30000000 << 0;
    QTest::newRow("largest product") << 21474836 << 21474836 << 100;
    // Negative progress is not clamped: -1 of 100 gives -1.
    QTest::newRow("negative progress") << -1 << 100 << -1;
  }
  void analysisPercent() {
    QFETCH(int, progress);
    QFETCH(int, progressMax);
    QFETCH(int, percent);
    QCOMPARE(AnalysisPercent(progress, progressMax), percent);
  }

  void analysingStatus_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("expected");  // "-" leaves the status
    // Only the HD and HQ stages take a percent, which replaces any percent already on the text;
    // other statuses give no text, shown here as -.
    QTest::newRow("bare HD status") << "Analysing HD Video URL" << 0 << "Analysing HD Video URL 0%";
    QTest::newRow("HD status with 7")
        << "Analysing HD Video URL 7%" << 50 << "Analysing HD Video URL 50%";
    QTest::newRow("HQ stage") << "Analysing HQ Video URL" << 3 << "Analysing HQ Video URL 3%";
    QTest::newRow("FLV stage untouched") << "Analysing FLV Video URL" << 3 << "-";
    QTest::newRow("downloading untouched") << "Downloading..." << 3 << "-";
    QTest::newRow("awaiting untouched") << "Awaiting..." << 3 << "-";
  }
  void analysingStatus() {
    QFETCH(QString, status);
    QFETCH(int, percent);
    QFETCH(QString, expected);
    const std::optional<QString> text = AnalysingStatusText(status, percent);
    QCOMPARE(text ? *text : QStringLiteral("-"), expected);
  }

  void stageStatus() {
    // The stage follows the fmt value: none for HD, 22 for HQ, 18 for FLV; 5 gives no stage at
    // all.
    QCOMPARE(*StageStatusText(QStringLiteral("&fmt=")), QStringLiteral("Analysing HD Video URL"));
    QCOMPARE(*StageStatusText(QStringLiteral("&fmt=22")), QStringLiteral("Analysing HQ Video URL"));
    QCOMPARE(*StageStatusText(QStringLiteral("&fmt=18")),
             QStringLiteral("Analysing FLV Video URL"));
    QVERIFY(!StageStatusText(QStringLiteral("&fmt=5")));
  }

  void verificationMarker_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("marked");
    // Marked only when the lower-case marker has at least one character after it.
    QTest::newRow("marker with more after it") << "http://v.test/das_captcha?next=/browse" << true;
    QTest::newRow("one character after") << "http://v.test/das_captchaX" << true;
    QTest::newRow("ends with the marker") << "http://v.test/das_captcha" << false;
    QTest::newRow("capitals") << "http://v.test/DAS_CAPTCHA?x" << false;
    QTest::newRow("normal page") << "http://v.test/browse?s=mp&c=10&l=&b=1" << false;
    QTest::newRow("marker alone") << "das_captcha" << false;
  }
  void verificationMarker() {
    QFETCH(QString, address);
    QFETCH(bool, marked);
    QCOMPARE(HasVerificationMarker(address), marked);
  }

  void verificationMessage() {
    QCOMPARE(VerifyMessageText(), QStringLiteral("You have not verified YouTube Code yet.\r\n"
                                                 "Please Add new download AFTER verified."));
    QCOMPARE(QLatin1String(kVerifyTitle), QLatin1String("Verify"));
    QCOMPARE(QLatin1String(kCheckPagePath), QLatin1String("/browse?s=mp&c=10&l=&b=1"));
  }

  void clock_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("text");
    // Minutes and seconds are never zero-padded; under an hour the hour field is 00, from an hour
    // on it is the plain count, so 3725 seconds give 1:2:5.
    QTest::newRow("0") << 0 << "00:00:0";
    QTest::newRow("5") << 5 << "00:00:5";
    QTest::newRow("59") << 59 << "00:00:59";
    QTest::newRow("60") << 60 << "00:1:0";
    QTest::newRow("61") << 61 << "00:1:1";
    QTest::newRow("75") << 75 << "00:1:15";
    QTest::newRow("3599") << 3599 << "00:59:59";
    QTest::newRow("3600") << 3600 << "1:0:0";
    QTest::newRow("3601") << 3601 << "1:0:1";
    QTest::newRow("3725") << 3725 << "1:2:5";
    QTest::newRow("a hundred hours") << 360000 << "100:0:0";
  }
  void clock() {
    QFETCH(int, seconds);
    QFETCH(QString, text);
    QCOMPARE(TaskClockText(seconds), text);
  }
};

// These text functions need no widgets, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestAnalysis)
#include "tst_analysis.moc"
