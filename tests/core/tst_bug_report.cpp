/*
 * Tests the helpers behind the bug report form. These helpers build the report address from a base
 * address, the three form fields and the program version, pick which empty field to prompt for,
 * and parse version text. Each slot calls the helpers directly with fixed input. The data-driven
 * slots get their rows from the matching _data function, and QtTest runs the checking slot once
 * per row.
 */
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>

#include "downloader/app/bug_report.h"

using namespace quillon;

class TestBugReport : public QObject {
  Q_OBJECT

 private slots:
  // The expected text pins down the address layout: the e-mail goes under the key "age", and the
  // version {2, 4, 1} is written as "(2.4.1)" in front of the comment, with no separator.
  void plainValuesGiveTheAddressAsIs() {
    QCOMPARE(
        BugReportAddress(QStringLiteral("http://report.test"), QStringLiteral("Ann"),
                         QStringLiteral("mail"), QStringLiteral("Hi"), {2, 4, 1}),
        QStringLiteral("http://report.test/suggest/post.php?name=Ann&age=mail&comment=(2.4.1)Hi"));
  }

  // Each row holds characters that would break the query if passed through raw. "&" and "=" would
  // add or override keys, "#" would start a fragment, "+" and blanks decode ambiguously, and
  // non-ASCII text needs percent-encoding.
  void specialCharactersArriveIntact_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("comment");
    QTest::newRow("ampersand and equals") << "A&B=C"
                                          << "a@b.c"
                                          << "x&age=y";
    QTest::newRow("hash and question mark") << "Ann#1"
                                            << "m?ail"
                                            << "why?#not";
    QTest::newRow("blanks, plus and percent") << "Ann Lee"
                                              << "a+b@c"
                                              << "100% sure + more";
    QTest::newRow("non-ASCII") << "Zoë"
                               << "ü@x.de"
                               << "日本語";
  }
  void specialCharactersArriveIntact() {
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, comment);
    // The check decodes the address and compares each field, so it holds for any correct encoding,
    // not just one exact spelling.
    const QString address =
        BugReportAddress(QStringLiteral("http://report.test"), name, email, comment, {2, 4, 1});
    QVERIFY(address.startsWith(QLatin1String("http://report.test/suggest/post.php?name=")));
    // StrictMode makes isValid() fail on characters that are not allowed in a URL and on malformed
    // percent-encoding, so an unencoded field fails here.
    const QUrl url(address, QUrl::StrictMode);
    QVERIFY(url.isValid());
    // A raw "#" in any field would cut the query short and turn the rest into a fragment.
    QVERIFY(!url.hasFragment());
    const QUrlQuery query(url);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // Exactly three items: the "x&age=y" comment must not split into a fourth item or a second
    // "age" key.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).first, QStringLiteral("name"));
    QCOMPARE(items.at(0).second, name);
    QCOMPARE(items.at(1).first, QStringLiteral("age"));
    QCOMPARE(items.at(1).second, email);
    QCOMPARE(items.at(2).first, QStringLiteral("comment"));
    // The comment decodes with the "(2.4.1)" prefix attached, because that prefix is part of the
    // comment value, not a separate item.
    QCOMPARE(items.at(2).second, QStringLiteral("(2.4.1)") + comment);
  }

  // Fields are checked in the order name, e-mail, comment, and the first empty one decides the
  // prompt. An empty prompt in the last row means nothing is missing, because a single blank
  // counts as content and is not trimmed away.
  void fieldsAreCheckedInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("all empty asks for the name") << ""
                                                 << ""
                                                 << ""
                                                 << "Your Name?";
    QTest::newRow("e-mail empty") << "Ann"
                                  << ""
                                  << "Hi"
                                  << "Your Email?";
    QTest::newRow("comment empty") << "Ann"
                                   << "mail"
                                   << ""
                                   << "Comment?";
    QTest::newRow("a blank is content") << " "
                                        << " "
                                        << " "
                                        << "";
  }
  void fieldsAreCheckedInOrder() {
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, comment);
    QFETCH(QString, prompt);
    const std::optional<ReportField> missing = MissingReportField(name, email, comment);
    // With no missing field the optional is empty and an empty QString stands in for the prompt,
    // so it matches the "" column.
    QCOMPARE(missing ? ReportFieldPrompt(*missing) : QString(), prompt);
  }

  void versionFromText() {
    const ProgramVersion v = ProgramVersion::fromText(QStringLiteral("2.4.1"));
    QCOMPARE(v.major, 2);
    QCOMPARE(v.minor, 4);
    QCOMPARE(v.revision, 1);
    // Text with only a major number still parses, and the parts it lacks come out as 0. The
    // revision is 0 for "3".
    const ProgramVersion partial = ProgramVersion::fromText(QStringLiteral("3"));
    QCOMPARE(partial.major, 3);
    QCOMPARE(partial.revision, 0);
  }
};

QTEST_GUILESS_MAIN(TestBugReport)
#include "tst_bug_report.moc"
