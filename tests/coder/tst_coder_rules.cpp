/*
 * Checks the coder's rules without running ffmpeg: how bitrate values become kilobit values, how
 * an AMR mode is picked, how an encoder line's words are rewritten into ffmpeg's arguments (and,
 * for AMR, into a second run that decodes the audio), how clock times in ffmpeg's console text
 * become seconds, and how AMR frames are written. Lines are split into words and joined back with
 * single blanks, so each expected result can be written as one plain string. The progress filter
 * is fed in pieces of several sizes, so its output must not depend on where a pipe splits the
 * text.
 */
#include <QTest>

#include <string>
#include <vector>

#include "coder/amr_writer.h"
#include "coder/line_translation.h"
#include "coder/progress_filter.h"

using Words = std::vector<std::string>;
// Registers Words with Qt's meta-type system so that it can be held in a QVariant.
Q_DECLARE_METATYPE(Words)

namespace {

// Splits only on blanks, with no quoting, so a path with a blank becomes two words. A word is kept
// only when it is not empty, so runs of blanks give no empty words: "-i  IN" gives {"-i", "IN"}.
// The blank appended to the line flushes the last word.
Words SplitWords(const std::string &line) {
  Words words;
  std::string word;
  for (char c : line + " ") {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  return words;
}

// An empty list gives an empty string, which is how a plan with no audio arguments matches the ""
// of the test data.
QString Joined(const Words &words) {
  QStringList list;
  for (const std::string &word : words) list << QString::fromStdString(word);
  return list.join(u' ');
}

}  // namespace

class TestCoderRules : public QObject {
  Q_OBJECT

 private slots:
  // A bare number gains "k" and an upper "K" is lowered. A doubled "kk" becomes one "k". Values
  // with another unit, text, an empty value and a lone "k" pass through unchanged.
  void bitratesAreKilobits_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("ffmpegValue");
    QTest::newRow("plain") << "512"
                           << "512k";
    QTest::newRow("decimal") << "4.75"
                             << "4.75k";
    QTest::newRow("k suffix") << "192k"
                              << "192k";
    QTest::newRow("upper K") << "80K"
                             << "80k";
    QTest::newRow("doubled k of a k value") << "4.75kk"
                                            << "4.75k";
    QTest::newRow("another unit stays") << "1M"
                                        << "1M";
    QTest::newRow("text stays") << "fast"
                                << "fast";
    QTest::newRow("empty stays") << ""
                                 << "";
    QTest::newRow("lone k stays") << "k"
                                  << "k";
  }
  void bitratesAreKilobits() {
    QFETCH(QString, value);
    QFETCH(QString, ffmpegValue);
    QCOMPARE(QString::fromStdString(coder::KbitValue(value.toStdString())), ffmpegValue);
  }

  // The nearest mode wins: 6.2 lies 0.3 from 5.9 and 0.5 from 6.7, so it gets mode 2. Values
  // beyond either end take the end mode, and a value that is not a number takes kAmrDefaultMode.
  void amrModeIsTheNearest_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("mode");
    QTest::newRow("4.75k") << "4.75k" << 0;
    QTest::newRow("7.4k") << "7.4k" << 4;
    QTest::newRow("12.2k") << "12.2k" << 7;
    QTest::newRow("between 5.9 and 6.7, nearer 5.9") << "6.2" << 2;
    QTest::newRow("above every mode") << "80" << 7;
    QTest::newRow("below every mode") << "1" << 0;
    QTest::newRow("not a number") << "abc" << coder::kAmrDefaultMode;
  }
  void amrModeIsTheNearest() {
    QFETCH(QString, value);
    QFETCH(int, mode);
    QCOMPARE(coder::AmrModeFor(value.toStdString()), mode);
  }

  // Each row gives the line, the expected ffmpeg arguments, the audio run's arguments (empty
  // unless AMR) and the AMR mode, where -1 means no AMR. Every ffmpeg line gains "-nostdin
  // -hide_banner", "-b" becomes "-b:v" and "-ab" becomes "-b:a", each in kilobits. For AMR the
  // audio options leave the line. A second input is then read as amr from pipe:3, with the video
  // taken optionally from the first input and the audio copied from the second. The audio run
  // always decodes to mono 8000 Hz s16le on pipe:1.
  void linesMapOntoFfmpeg_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<QString>("audio");
    QTest::addColumn<int>("amrMode");
    QTest::newRow("MP3") << "-i T.mp4 -ar 48000 -y -ab 192k -ac 2 T.mp3"
                         << "-nostdin -hide_banner -i T.mp4 -ar 48000 -y -b:a 192k -ac 2 T.mp3"
                         << "" << -1;
    QTest::newRow("video bitrate is the video's")
        << "-i IN -vcodec mpeg4 -b 512 -y -r 25.0 -s 320x240 OUT"
        << "-nostdin -hide_banner -i IN -vcodec mpeg4 -b:v 512k -y -r 25.0 -s 320x240 OUT"
        << "" << -1;
    QTest::newRow("other options unchanged") << "-y -i IN -s 176x144 OUT.mov"
                                             << "-nostdin -hide_banner -y -i IN -s 176x144 OUT.mov"
                                             << "" << -1;
    QTest::newRow("3GP with AMR")
        << "-i T.mp4 -b 120 -y -r 14.985 -s 176x144 -acodec libamr_nb -ac 1 -ar 8000 -ab 4.75k "
           "T.3gp"
        << "-nostdin -hide_banner -i T.mp4 -thread_queue_size 1024 -f amr -i pipe:3 -map 0:V:0? "
           "-map 1:a:0 -c:a copy -b:v 120k -y -r 14.985 -s 176x144 T.3gp"
        << "-nostdin -hide_banner -loglevel error -i T.mp4 -vn -ac 1 -ar 8000 -f s16le pipe:1" << 0;
    QTest::newRow("AMR asked for in stereo is still mono")
        << "-i IN -acodec libamr_nb -ac 2 -ab 7.4k OUT"
        << "-nostdin -hide_banner -i IN -thread_queue_size 1024 -f amr -i pipe:3 -map 0:V:0? "
           "-map 1:a:0 -c:a copy OUT"
        << "-nostdin -hide_banner -loglevel error -i IN -vn -ac 1 -ar 8000 -f s16le pipe:1" << 4;
    QTest::newRow("an option as the last word is the output") << "-i IN -b"
                                                              << "-nostdin -hide_banner -i IN -b"
                                                              << "" << -1;
  }
  // The mode is compared only for AMR plans; for others it carries no meaning.
  void linesMapOntoFfmpeg() {
    QFETCH(QString, line);
    QFETCH(QString, ffmpeg);
    QFETCH(QString, audio);
    QFETCH(int, amrMode);
    const coder::EncoderPlan plan = coder::TranslateLine(SplitWords(line.toStdString()));
    QCOMPARE(Joined(plan.ffmpegArgs), ffmpeg);
    QCOMPARE(plan.amr, amrMode >= 0);
    QCOMPARE(Joined(plan.audioArgs), audio);
    if (plan.amr) QCOMPARE(plan.amrMode, amrMode);
  }

  // Clock times become seconds with two decimals: 01:02:03.25 is 3600 + 120 + 3.25 = 3723.25.
  // Negative clocks, "N/A" and clocks with only two fields all give "0.00".
  void secondsFromTheClock_data() {
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("seconds");
    QTest::newRow("short") << "00:00:02.06"
                           << "2.06";
    QTest::newRow("hours") << "01:02:03.25"
                           << "3723.25";
    QTest::newRow("before the first frame") << "-577014:32:22.77"
                                            << "0.00";
    QTest::newRow("unknown") << "N/A"
                             << "0.00";
    QTest::newRow("two fields") << "02:03.00"
                                << "0.00";
  }
  void secondsFromTheClock() {
    QFETCH(QString, clock);
    QFETCH(QString, seconds);
    QCOMPARE(QString::fromStdString(coder::SecondsText(clock.toStdString())), seconds);
  }

  // In the first row the input's Duration line is moved to the front, while the "Duration: N/A" of
  // the amr pipe input is dropped. Every time= value is rewritten in seconds, down to the last
  // unfinished "time=00:00:03.5", which becomes "3.50 " once the text ends. Text with no duration
  // passes through unchanged apart from its times.
  void progressIsRewrittenInSeconds_data() {
    QTest::addColumn<QString>("ffmpeg");
    QTest::addColumn<QString>("printed");
    QTest::newRow("duration first, in seconds after")
        << "[mov @ 0x2] note\nInput #0, mov, from 'a.mp4':\n  Duration: 00:03:25.52, start: "
           "0.000000, bitrate: 312 kb/s\n  Stream #0:0: Video: h264\nInput #1, amr, from "
           "'pipe:3':\n  Duration: N/A, bitrate: 4 kb/s\nStream mapping:\n"
           "frame=    1 fps=0.0 q=4.1 size=       0kB time=00:00:00.00 bitrate=4241.0kbits/s  \r"
           "frame=   32 fps=0.0 q=2.0 Lsize=      48kB time=00:01:02.06 bitrate= 190.2kbits/s\n"
           "[h263 @ 0x1] warning\nsize=1kB time=00:00:03.5"
        << "  Duration: 00:03:25.52, start: 0.000000, bitrate: 312 kb/s\n[mov @ 0x2] note\n"
           "Input #0, mov, from 'a.mp4':\n  Stream #0:0: Video: h264\nInput #1, amr, from "
           "'pipe:3':\nStream mapping:\n"
           "frame=    1 fps=0.0 q=4.1 size=       0kB time=0.00 bitrate=4241.0kbits/s  \r"
           "frame=   32 fps=0.0 q=2.0 Lsize=      48kB time=62.06 bitrate= 190.2kbits/s\n"
           "[h263 @ 0x1] warning\nsize=1kB time=3.50 ";
    QTest::newRow("an error without a duration comes out at the end")
        << "[in @ 0x1] bad header\nx.mp4: Invalid data found when processing input\n"
        << "[in @ 0x1] bad header\nx.mp4: Invalid data found when processing input\n";
    QTest::newRow("no duration before the mapping")
        << "Input #0, lavfi, from 'x':\n  Stream #0:0: Video\nStream mapping:\nframe=1 "
           "time=-577014:32:22.77 bitrate=N/A\r"
        << "Input #0, lavfi, from 'x':\n  Stream #0:0: Video\nStream mapping:\nframe=1 "
           "time=0.00 bitrate=N/A\r";
  }
  void progressIsRewrittenInSeconds() {
    QFETCH(QString, ffmpeg);
    QFETCH(QString, printed);
    const std::string text = ffmpeg.toStdString();
    // Pieces of 1 byte, of 7 bytes and of the whole text, each with a fresh filter so that no
    // state carries over between sizes.
    for (size_t split : {size_t(1), size_t(7), text.size()}) {
      // Split anywhere, as a pipe may split it.
      coder::ProgressFilter filter;
      std::string out;
      // substr shortens the last piece when fewer than split bytes remain.
      for (size_t i = 0; i < text.size(); i += split) out += filter.feed(text.substr(i, split));
      // finish() puts out whatever the filter still holds back, such as an unfinished last line.
      out += filter.finish();
      QCOMPARE(QString::fromStdString(out), printed);
    }
  }

  // Mode 4 is 7.4 kbit/s. The 4080 samples at 8000 Hz make 25.5 frames of 160 samples each, which
  // gives 25 whole frames and one padded frame.
  void amrFramesForEveryTwentyMilliseconds() {
    coder::AmrWriter writer(4);
    QVERIFY(writer.valid());
    // 0.5 s of a tone, fed in odd-sized parts; the last frame is a part frame.
    std::vector<short> pcm(4000 + 80);
    // A sawtooth with a period of 40 samples, running from -8000 up to 7600.
    for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>((i % 40) * 400 - 8000);
    const char *bytes = reinterpret_cast<const char *>(pcm.data());
    const size_t total = pcm.size() * sizeof(short);
    std::string out;
    // Parts of 333 bytes, an odd count, split samples between calls, so the writer must carry the
    // odd byte over to the next part.
    for (size_t i = 0; i < total; i += 333)
      out += writer.feed(bytes + i, std::min<size_t>(333, total - i));
    out += writer.finish();
    // An rfind starting at position 0 checks that the output begins with the 6-byte AMR file
    // header.
    QVERIFY(out.rfind("#!AMR\n", 0) == 0);
    // 7.4 kbit/s frames are 20 bytes with their header byte; 25 whole and 1 padded.
    QCOMPARE(out.size(), size_t(6 + 26 * 20));
    QCOMPARE(static_cast<unsigned char>(out[6]) >> 3 & 0x0F, 4);  // the frame's mode
  }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCoderRules)
#include "tst_coder_rules.moc"
