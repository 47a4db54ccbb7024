/*
 * Table-driven Qt tests pin down the progress helpers. AnnouncedLength and IsUsableLength read a
 * length header, DownloadProgress steps through a transfer and formats its percent,
 * DownloadPercentNumber shortens a percent to text, and HandleEncoderOutput reads encoder text
 * into a ConversionProgress. Each _data slot fills rows that the slot of the same name fetches
 * with QFETCH. The last test shows the call order the encoder reader needs: the duration found in
 * one piece is passed back as the known duration for the next piece.
 */
#include <QtTest>

#include "downloader/conversion/conversion_progress.h"
#include "downloader/transfer/download_progress.h"

using namespace quillon;

class TestProgress : public QObject {
  Q_OBJECT

 private slots:
  // The rows show that a number is read after leading blanks and ends at the first character that
  // cannot continue it, so "1024abc" gives 1024. Text with no number gives 0. A length is usable
  // only from 1 upward, so 0.5, 0 and -5 are read but refused.
  void announcedLength_data() {
    QTest::addColumn<QString>("header");
    QTest::addColumn<double>("length");
    QTest::addColumn<bool>("usable");
    QTest::newRow("plain") << "2500" << 2500.0 << true;
    QTest::newRow("missing") << "" << 0.0 << false;
    QTest::newRow("zero") << "0" << 0.0 << false;
    QTest::newRow("leading blanks") << "  42" << 42.0 << true;
    QTest::newRow("trailing text ends the number") << "1024abc" << 1024.0 << true;
    QTest::newRow("decimal point") << "12.5" << 12.5 << true;
    QTest::newRow("fraction below one") << "0.5" << 0.5 << false;
    QTest::newRow("negative") << "-5" << -5.0 << false;
    QTest::newRow("not a number") << "abc" << 0.0 << false;
    QTest::newRow("large") << "5000000000" << 5e9 << true;
  }
  void announcedLength() {
    QFETCH(QString, header);
    QFETCH(double, length);
    QFETCH(bool, usable);
    QCOMPARE(AnnouncedLength(header), length);
    QCOMPARE(IsUsableLength(AnnouncedLength(header)), usable);
  }

  // With max 2500, each advance adds 1024 and stops at max, giving 1024, 2048 and then 2500
  // instead of 3072. The percent is cut, not rounded: 1024/2500 is 40.96% and shows as "40.9%".
  void chunksOf2500Bytes() {
    DownloadProgress progress;
    progress.max = 2500;
    QStringList texts;
    QList<float> values;
    for (int chunk = 0; chunk < 3; ++chunk) {
      progress.advance();
      values << progress.value;
      texts << progress.percentText();
    }
    QCOMPARE(values, QList<float>({1024, 2048, 2500}));
    QCOMPARE(texts, QStringList({"40.9%", "81.9%", "100%"}));
    // An advance at the maximum leaves value at max, so fraction stays exactly 1.0.
    progress.advance();
    QCOMPARE(progress.value, 2500.0f);
    QCOMPARE(progress.fraction(), 1.0);
  }

  // The rows fit a rule of taking the first four characters of a plain decimal text of the value.
  // "5.078125" gives "5.07" and "1234.5" gives "1234", and 0.0001024 is written without an
  // exponent, so it gives "0.00". 99.999999f is already 100.0f as a float, because float steps
  // near 100 are about 7.6e-6.
  void percentNumber_data() {
    QTest::addColumn<float>("percent");
    QTest::addColumn<QString>("text");
    QTest::newRow("0.09765625") << 0.09765625f << "0.09";
    QTest::newRow("33.33333") << 100.0f / 3.0f << "33.3";
    QTest::newRow("5.078125") << 5.078125f << "5.07";
    QTest::newRow("100") << 100.0f << "100";
    QTest::newRow("50") << 50.0f << "50";
    QTest::newRow("tiny, plain decimal") << 0.0001024f << "0.00";
    QTest::newRow("zero") << 0.0f << "0";
    QTest::newRow("seven digits rounded") << 99.999999f << "100";
    QTest::newRow("1234.5") << 1234.5f << "1234";
  }
  void percentNumber() {
    QFETCH(float, percent);
    QFETCH(QString, text);
    QCOMPARE(DownloadPercentNumber(percent), text);
  }

  // A default progress has no max, so its text is "0%" and its fraction is 0.
  void progressWithoutLength() {
    DownloadProgress progress;
    QCOMPARE(progress.percentText(), QStringLiteral("0%"));
    QCOMPARE(progress.fraction(), 0.0);
  }

  // A duration is read only as a three-part clock and only while the known duration is 0. It
  // becomes seconds rounded half to even: 205.52 gives 206, 2.5 gives 2 and 3.5 gives 4. Percent
  // is time= seconds over duration times 100, rounded half to even and capped at 100, so 99.6
  // gives 100 and 2.5 gives 2. A time that is not a plain number reads as 0, and no percent comes
  // while the duration is 0.
  void encoderOutput_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<int>("durationBefore");
    QTest::addColumn<int>("durationAfter");
    QTest::addColumn<int>("percent");  // -1: displays unchanged
    QTest::newRow("duration line")
        << "  Duration: 00:03:25.52, start: 0.000000, bitrate: 312 kb/s" << 0 << 206 << -1;
    QTest::newRow("duration 00:01:40.00") << "Duration: 00:01:40.00, start" << 0 << 100 << -1;
    QTest::newRow("duration rounds halves to even") << "Duration: 00:00:02.50, x" << 0 << 2 << -1;
    QTest::newRow("duration rounds 3.5 up") << "Duration: 00:00:03.50, x" << 0 << 4 << -1;
    QTest::newRow("duration of two fields is ignored") << "Duration: 03:25.52, x" << 0 << 0 << -1;
    QTest::newRow("duration read once") << "Duration: 00:01:40.00, x" << 55 << 55 << -1;
    QTest::newRow("duration at the end of the piece is not read") << "x Duration: " << 0 << 0 << -1;
    QTest::newRow("time 25 of 100") << "frame= 10 fps=0 time=25.00 bitrate=1" << 100 << 100 << 25;
    QTest::newRow("time 99.4 of 100") << "time=99.4 bitrate" << 100 << 100 << 99;
    QTest::newRow("time 99.6 of 100") << "time=99.6 bitrate" << 100 << 100 << 100;
    QTest::newRow("time 2.5 rounds to 2") << "time=2.5 x" << 100 << 100 << 2;
    QTest::newRow("time past the duration") << "time=101.00 x" << 100 << 100 << 100;
    QTest::newRow("clock form reads as 0") << "time=00:00:25.00 x" << 100 << 100 << 0;
    QTest::newRow("time without number") << "time=N/A bitrate" << 100 << 100 << 0;
    QTest::newRow("time at the very end") << "size= 1kB time=" << 100 << 100 << -1;
    QTest::newRow("time to the end of the piece") << "time=50" << 100 << 100 << 50;
    QTest::newRow("no time field") << "frame= 10 fps=0" << 100 << 100 << -1;
    QTest::newRow("empty piece") << "" << 100 << 100 << -1;
    QTest::newRow("time before the duration is known") << "time=5.00 x" << 0 << 0 << -1;
    QTest::newRow("duration and time in one piece read the duration token")
        << "Duration: 00:01:40.00, start\ntime=50.00 x" << 0 << 100 << 0;
    QTest::newRow("duration over an hour and time in one piece")
        << "Duration: 02:00:00.00, start\ntime=50.00 x" << 0 << 7200 << 0;
    QTest::newRow("huge time") << "time=99999999999999999999 x" << 100 << 100 << 100;
    QTest::newRow("duration too long for 32 bits")
        << "Duration: 99999999:00:00.00, x" << 0 << 0 << -1;
  }
  void encoderOutput() {
    QFETCH(QString, piece);
    QFETCH(int, durationBefore);
    QFETCH(int, durationAfter);
    QFETCH(int, percent);
    // The updated duration comes back in encodeDuration, and percent is an empty optional when the
    // piece gives no progress.
    const ConversionProgress progress = HandleEncoderOutput(piece, durationBefore);
    QCOMPARE(progress.encodeDuration, durationAfter);
    QCOMPARE(progress.percent.value_or(-1), percent);
    // A set percent shows as its number plus "%", and an unset one shows as empty text.
    if (percent >= 0)
      QCOMPARE(progress.percentText(), QString::number(percent) + QLatin1Char('%'));
    else
      QVERIFY(progress.percentText().isEmpty());
  }

  void durationThenProgressAcrossPieces() {
    qint32 duration = 0;
    ConversionProgress first = HandleEncoderOutput(
        u"Input #0, mov,mp4,m4a,3gp,3g2,mj2, from 'in.mp4':\n  Duration: 00:01:40.00, start: "
        u"0.000000, bitrate: 400 kb/s\n",
        duration);
    // The caller must carry the duration forward. Without this the next piece would see 0 and give
    // no percent.
    duration = first.encodeDuration;
    QCOMPARE(duration, 100);
    ConversionProgress second = HandleEncoderOutput(
        u"frame=  250 fps= 50 q=2.0 size=  1024kB time=25.00 bitrate=", duration);
    QCOMPARE(second.percent.value_or(-1), 25);
    QCOMPARE(second.encodeDuration, 100);
  }
};

QTEST_GUILESS_MAIN(TestProgress)
#include "tst_progress.moc"
