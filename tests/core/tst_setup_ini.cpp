/*
 * Tests cover the two-value setup file. ReadSetupIniFields splits its bytes into fields,
 * ReadStartupSettings turns the fields into two start-up switches, and ReadSetupPositions turns
 * them into two dialog choices. SetupIniContent, WriteSetupIni, LoadSetupIni and SetupIniPath
 * write and read the file in a folder. Both readers take an optional byte array, where nullopt
 * means a missing file, and in every row shown here a missing file reads the same as an empty one.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "downloader/app/setup_ini.h"

using namespace quillon;

class TestSetupIni : public QObject {
  Q_OBJECT

 private slots:
  // Each switch is true when its field counts as 0. A missing or empty file, letters, quoted text
  // and "0.0" all count as 0, while "1", "-1", "2" and "0.5" do not, and quoted numbers compare as
  // numbers. A single field sets both switches, and fields past the second are ignored.
  void startupReading_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("openFolder");
    QTest::addColumn<bool>("openDropZone");
    QTest::newRow("no file") << false << QByteArray() << true << true;
    QTest::newRow("0 0") << true << QByteArray("0\r\n0\r\n") << true << true;
    QTest::newRow("1 1") << true << QByteArray("1\r\n1\r\n") << false << false;
    QTest::newRow("0 1") << true << QByteArray("0\r\n1\r\n") << true << false;
    QTest::newRow("1 0") << true << QByteArray("1\r\n0\r\n") << false << true;
    QTest::newRow("single line 1: second read keeps the first")
        << true << QByteArray("1\r\n") << false << false;
    QTest::newRow("single line without line end") << true << QByteArray("1") << false << false;
    QTest::newRow("letters count as 0") << true << QByteArray("abc\r\ndef\r\n") << true << true;
    QTest::newRow("empty file (or unreadable)") << true << QByteArray() << true << true;
    QTest::newRow("-1 -1 from a dialog without selection")
        << true << QByteArray("-1\r\n-1\r\n") << false << false;
    QTest::newRow("two fields on one line") << true << QByteArray("1,0\r\n") << false << true;
    QTest::newRow("blanks around fields")
        << true << QByteArray("  1  \r\n 0 \r\n") << false << true;
    QTest::newRow("LF line ends") << true << QByteArray("1\n1\n") << false << false;
    QTest::newRow("quoted number compares as number")
        << true << QByteArray("\"1\"\r\n\"0\"\r\n") << false << true;
    QTest::newRow("quoted text counts as 0")
        << true << QByteArray("\"x\"\r\n\"y\"\r\n") << true << true;
    QTest::newRow("decimal 0.0") << true << QByteArray("0.0\r\n2\r\n") << true << false;
    QTest::newRow("half is not 0") << true << QByteArray("0.5\r\n0.4\r\n") << false << false;
    QTest::newRow("extra lines ignored")
        << true << QByteArray("1\r\n1\r\n0\r\n0\r\n") << false << false;
  }
  void startupReading() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(bool, openFolder);
    QFETCH(bool, openDropZone);
    const StartupSettings settings =
        ReadStartupSettings(exists ? std::optional<QByteArray>(content) : std::nullopt);
    QCOMPARE(settings.openFolderAfterDownload, openFolder);
    QCOMPARE(settings.openDropZone, openDropZone);
  }

  // A position is 0 or 1. Each field is rounded to the nearest whole number with halves going to
  // even, and anything else, including text and 1e300, becomes -1, meaning no selection. For
  // example, 0.5 rounds to 0, but 1.5 rounds to 2, which is out of range and so gives -1. A
  // missing or empty file gives 0 for both, and a single field fills both.
  void dialogReading_data() {
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("afterDownload");
    QTest::addColumn<int>("dropZone");
    QTest::newRow("no file") << false << QByteArray() << 0 << 0;
    QTest::newRow("1 0") << true << QByteArray("1\r\n0\r\n") << 1 << 0;
    QTest::newRow("single line gives both") << true << QByteArray("1\r\n") << 1 << 1;
    QTest::newRow("empty file") << true << QByteArray() << 0 << 0;
    QTest::newRow("not a number: no selection") << true << QByteArray("abc\r\n1\r\n") << -1 << 1;
    QTest::newRow("out of range: no selection") << true << QByteArray("2\r\n-1\r\n") << -1 << -1;
    QTest::newRow("nearest whole number") << true << QByteArray("0.4\r\n1.2\r\n") << 0 << 1;
    QTest::newRow("halves go to even") << true << QByteArray("0.5\r\n1.5\r\n") << 0 << -1;
    QTest::newRow("huge number") << true << QByteArray("1e300\r\n1\r\n") << -1 << 1;
  }
  void dialogReading() {
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(int, afterDownload);
    QFETCH(int, dropZone);
    const SetupPositions positions =
        ReadSetupPositions(exists ? std::optional<QByteArray>(content) : std::nullopt);
    QCOMPARE(positions.afterDownload, afterDownload);
    QCOMPARE(positions.dropZone, dropZone);
  }

  // Commas and line ends split fields. Blanks around a field are dropped but inner ones are kept,
  // quotes keep a comma inside one field, and an unclosed quote runs to the end. An empty line is
  // an empty field, but a final line end adds none, so "0\r\n1\r\n" gives two fields.
  void fields_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("two lines") << QByteArray("0\r\n1\r\n") << QStringList{"0", "1"};
    QTest::newRow("commas") << QByteArray("1, 2 ,3") << QStringList{"1", "2", "3"};
    QTest::newRow("quoted with comma inside") << QByteArray("\"a,b\",2") << QStringList{"a,b", "2"};
    QTest::newRow("unclosed quote") << QByteArray("\"abc") << QStringList{"abc"};
    QTest::newRow("inner blanks kept") << QByteArray("a b\r\n") << QStringList{"a b"};
    QTest::newRow("empty line is an empty field")
        << QByteArray("\r\n1\r\n") << QStringList{"", "1"};
  }
  void fields() {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, texts);
    QStringList got;
    for (const SetupIniField &field : ReadSetupIniFields(content)) got << field.text;
    QCOMPARE(got, texts);
  }

  // Each value is written as a whole number followed by CRLF.
  void writerFormat() {
    QCOMPARE(SetupIniContent(0, 1), QByteArray("0\r\n1\r\n"));
    QCOMPARE(SetupIniContent(-1, 0), QByteArray("-1\r\n0\r\n"));
  }

  void writeThenRead() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Before any write the folder has no file, so LoadSetupIni gives nullopt.
    QVERIFY(!LoadSetupIni(dir.path()));
    QVERIFY(WriteSetupIni(dir.path(), 1, 1));
    QFile file(SetupIniPath(dir.path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("1\r\n1\r\n"));
    const StartupSettings settings = ReadStartupSettings(LoadSetupIni(dir.path()));
    QVERIFY(!settings.openFolderAfterDownload);
    QVERIFY(!settings.openDropZone);
    // A second write replaces the whole content, and the reader then sees 0 and 1.
    QVERIFY(WriteSetupIni(dir.path(), 0, 1));
    const SetupPositions positions = ReadSetupPositions(LoadSetupIni(dir.path()));
    QCOMPARE(positions.afterDownload, 0);
    QCOMPARE(positions.dropZone, 1);
    // A write into a folder that does not exist returns false.
    QVERIFY(!WriteSetupIni(dir.path() + "/missing", 0, 0));
  }
};

QTEST_GUILESS_MAIN(TestSetupIni)
#include "tst_setup_ini.moc"
