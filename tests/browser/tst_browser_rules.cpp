/*
 * Unit checks, run without a window, for the browser's pure rules: the video-page verdict and its
 * caption, the search address built from the search box, the rounded load percentage and its
 * caption, and the environment prepared for the web engine. Each data function feeds rows to the
 * test slot of the same name, which fetches the columns and checks one call per row. The rows pin
 * down edge cases such as letter case, blanks, encoding, rounding ties and overflow, so a change
 * to any rule shows up as a named failing row.
 */
#include "browser/core/address_verdict.h"
#include "browser/core/engine_environment.h"
#include "browser/core/load_progress.h"
#include "browser/core/search_address.h"

#include <QtTest>

#include <limits>
#include <optional>

using namespace quillon::browser;

class TestBrowserRules final : public QObject {
  Q_OBJECT

 private slots:
  // An address counts only when some occurrence of the lower-case marker watch?v= has at least one
  // character after it, as the rows expect. The row with two markers passes because the first one
  // is followed by ab. The row without its leading w has no full marker. Capitals or a bare ?v= do
  // not count.
  void videoPageVerdict_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("video");
    QTest::newRow("watch page") << "http://www.youtube.com/watch?v=abc" << true;
    QTest::newRow("one character after the marker") << "watch?v=x" << true;
    QTest::newRow("ends with the marker") << "http://www.youtube.com/watch?v=" << false;
    QTest::newRow("marker alone") << "watch?v=" << false;
    QTest::newRow("shorter than nine characters") << "atch?v=x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("marker in the middle") << "see watch?v=abc and more" << true;
    QTest::newRow("marker after other parameters") << "http://h/x?a=1&watch?v=Z" << true;
    QTest::newRow("marker at the end after an earlier one") << "watch?v=abwatch?v=" << true;
    QTest::newRow("capitals do not count") << "http://h/WATCH?V=abc" << false;
    QTest::newRow("another form of the id") << "http://h/?v=abc" << false;
    QTest::newRow("home page") << "http://127.0.0.1:8765/" << false;
  }
  // Both the verdict and its caption are checked for every row, so the caption must follow the
  // verdict exactly.
  void videoPageVerdict() {
    QFETCH(QString, address);
    QFETCH(bool, video);
    QCOMPARE(IsVideoPageAddress(address), video);
    QCOMPARE(VerdictCaption(address),
             video ? QStringLiteral("URL is available") : QStringLiteral("URL is not available"));
  }

  // Only the exact placeholder text, compared without regard to letter case, starts no search; a
  // single blank before or after it is enough for a search. Otherwise the text is trimmed at both
  // ends only, so the double blank inside cats and dogs becomes %20%20. An empty or blank box
  // still gives a results address, with an empty query value.
  void searchAddress_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("expected");  // empty: no search
    QTest::newRow("placeholder") << "Youtube Video Search"
                                 << "";
    QTest::newRow("placeholder in capitals") << "YOUTUBE VIDEO SEARCH"
                                             << "";
    QTest::newRow("placeholder in small letters") << "youtube video search"
                                                  << "";
    QTest::newRow("placeholder with a blank before")
        << " Youtube Video Search"
        << "H/results?search_query=Youtube%20Video%20Search";
    QTest::newRow("placeholder with a blank after")
        << "youtube video search "
        << "H/results?search_query=youtube%20video%20search";
    QTest::newRow("trimmed words") << "  cats  and dogs "
                                   << "H/results?search_query=cats%20%20and%20dogs";
    QTest::newRow("empty box searches for nothing") << ""
                                                    << "H/results?search_query=";
    QTest::newRow("blank box searches for nothing") << "   "
                                                    << "H/results?search_query=";
    QTest::newRow("query characters stay in the words")
        << "rock & roll #1 +50%"
        << "H/results?search_query=rock%20%26%20roll%20%231%20%2B50%25";
    QTest::newRow("letters outside ASCII") << "café"
                                           << "H/results?search_query=caf%C3%A9";
  }
  // When the expected value is empty, the function must return no address and the box must also
  // count as a placeholder, so the two functions cannot disagree.
  void searchAddress() {
    QFETCH(QString, box);
    QFETCH(QString, expected);
    const QString host = QStringLiteral("http://127.0.0.1:8765");
    const std::optional<QUrl> url = SearchAddress(host, box);
    if (expected.isEmpty()) {
      QVERIFY(!url);
      QVERIFY(IsSearchPlaceholder(box));
      return;
    }
    QVERIFY(url);
    // The address is compared in its fully encoded form, so blanks must appear as %20, the query
    // characters & # + % as their escapes, and é as its UTF-8 bytes.
    QCOMPARE(url->toString(QUrl::FullyEncoded), expected.replace(QLatin1String("H/"), host + "/"));
  }

  // Decoding the query item must give back the words exactly, so & does not split the query, #
  // does not start a fragment and + is not read as a blank; the blanks around the words are
  // trimmed away.
  void searchWordsReachTheSiteUnchanged() {
    const QString words = QStringLiteral("rock & roll #1 +50% café");
    const auto url = SearchAddress(QStringLiteral("http://h"), QStringLiteral(" %1 ").arg(words));
    QVERIFY(url);
    QCOMPARE(QUrlQuery(*url).queryItemValue(QStringLiteral("search_query"), QUrl::FullyDecoded),
             words);
    QVERIFY(url->fragment().isEmpty());
  }

  // The percentage is rounded to the nearest whole number, with exact halves going to the even
  // one: 1 of 200 is 0.5 and gives 0, 3 of 200 is 1.5 and gives 2, 1 of 8 is 12.5 and gives 12, 3
  // of 8 is 37.5 and gives 38. Values are not clamped, so 300 of 200 gives 150 and -1 of 3 gives
  // -33. A zero maximum, or a progress whose times-100 product overflows qint64, gives 0, while
  // 5e9 times 100 still fits and gives 50.
  void progressPercent_data() {
    QTest::addColumn<qint64>("progress");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("percent");
    QTest::newRow("none") << qint64(0) << qint64(100) << 0;
    QTest::newRow("whole") << qint64(100) << qint64(100) << 100;
    QTest::newRow("a third rounds down") << qint64(1) << qint64(3) << 33;
    QTest::newRow("two thirds rounds up") << qint64(2) << qint64(3) << 67;
    QTest::newRow("half to even, down") << qint64(1) << qint64(200) << 0;
    QTest::newRow("half to even, up") << qint64(3) << qint64(200) << 2;
    QTest::newRow("12.5 to 12") << qint64(1) << qint64(8) << 12;
    QTest::newRow("37.5 to 38") << qint64(3) << qint64(8) << 38;
    QTest::newRow("above the maximum") << qint64(300) << qint64(200) << 150;
    QTest::newRow("negative progress") << qint64(-1) << qint64(3) << -33;
    QTest::newRow("negative half to even") << qint64(-5) << qint64(200) << -2;
    QTest::newRow("no maximum") << qint64(50) << qint64(0) << 0;
    QTest::newRow("overflow") << std::numeric_limits<qint64>::max() << qint64(1) << 0;
    QTest::newRow("large but fitting") << qint64(5'000'000'000) << qint64(10'000'000'000) << 50;
  }
  void progressPercent() {
    QFETCH(qint64, progress);
    QFETCH(qint64, maximum);
    QFETCH(int, percent);
    QCOMPARE(ProgressPercent(progress, maximum), percent);
  }

  // A caption is expected for 0, 42 and 100 percent, for a negative value and for a zero maximum,
  // but none for 101 of 100.
  void progressCaption() {
    QCOMPARE(ProgressCaption(0, 100), std::optional<QString>(QStringLiteral("Loading page...0%")));
    QCOMPARE(ProgressCaption(42, 100),
             std::optional<QString>(QStringLiteral("Loading page...42%")));
    QCOMPARE(ProgressCaption(100, 100),
             std::optional<QString>(QStringLiteral("Loading page...100%")));
    QCOMPARE(ProgressCaption(-1, 3), std::optional<QString>(QStringLiteral("Loading page...-33%")));
    QCOMPARE(ProgressCaption(0, 0), std::optional<QString>(QStringLiteral("Loading page...0%")));
    QVERIFY(!ProgressCaption(101, 100));
  }

  // With user id 0 the sandbox is turned off and the background-networking flag is added to the
  // Chromium flags; the flags are split at blanks so the flag has to stand as a whole word.
  void engineEnvironmentAsRoot() {
    const auto vars = WebEngineEnvironment(0, QByteArray(), QByteArray());
    QCOMPARE(valueOf(vars, "QTWEBENGINE_DISABLE_SANDBOX"), QByteArray("1"));
    const QByteArray flags = valueOf(vars, "QTWEBENGINE_CHROMIUM_FLAGS");
    QVERIFY(flags.split(' ').contains("--disable-background-networking"));
  }

  void engineEnvironmentKeepsWhatIsSet() {
    // An ordinary user keeps the sandbox; flags already given stay first and
    // are not repeated.
    const auto vars =
        WebEngineEnvironment(1000, QByteArray(), "--foo --disable-background-networking");
    // A null value, not an empty one, means the variable is not set at all.
    QVERIFY(valueOf(vars, "QTWEBENGINE_DISABLE_SANDBOX").isNull());
    const QList<QByteArray> flags = valueOf(vars, "QTWEBENGINE_CHROMIUM_FLAGS").split(' ');
    QCOMPARE(flags.first(), QByteArray("--foo"));
    QCOMPARE(flags.count("--disable-background-networking"), 1);

    // User id 0 with 0 in the second argument also leaves the sandbox variable unset.
    const auto asRootWithChoice = WebEngineEnvironment(0, "0", QByteArray());
    QVERIFY(valueOf(asRootWithChoice, "QTWEBENGINE_DISABLE_SANDBOX").isNull());
  }

 private:
  // Scans the pairs in order and returns the first value whose key matches; a missing key gives a
  // null QByteArray, which the isNull checks tell apart from an empty value.
  static QByteArray valueOf(const QList<QPair<QByteArray, QByteArray>> &vars, const char *name) {
    for (const auto &[key, value] : vars) {
      if (key == name) return value;
    }
    return {};
  }
};

// Runs the test object under a core application without a GUI, since none of these rules needs a
// window.
QTEST_GUILESS_MAIN(TestBrowserRules)
#include "tst_browser_rules.moc"
