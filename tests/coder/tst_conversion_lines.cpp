// Every encoder line of the downloader (profiles 1 to 6) and of the converter
// (its five targets), built by the programs' own builders, run through the
// console runner and coder by the real ffmpeg; ffprobe then checks that the
// file is what the line asks for, and the progress reader follows the output.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "downloader/conversion/conversion_progress.h"
#include "downloader/process/dos_outputs.h"
#include "tests/coder/conversion_lines.h"
#include "tests/support/test_media.h"

using namespace quillon;

namespace {

const QString kBuildAppDir = QStringLiteral(QUILLON_BUILD_APPDIR);
// A downloader started on the same machine ends every "coder" of the user
// with SIGKILL at its start-up; a conversion it ended is run again.
constexpr int kKilledFromOutside = 128 + 9;

// Two seconds of the test pattern with a stereo tone, in the given container.
bool MakeInput(const QString &path, const QStringList &codecs) {
  return quillon::test::MakeTestClip(path, QStringLiteral("320x240"), 25, 2,
                                     QStringList{"-ac", "2", "-pix_fmt", "yuv420p"} + codecs);
}

struct Probe {
  QString brand;  // the major brand of ISO files, else the format name
  QString video;  // "h263 176x144" or empty
  QString audio;  // "amr_nb 8000 1" or empty
};

Probe ProbeFile(const QString &path) {
  const quillon::test::MediaInfo info = quillon::test::ProbeMedia(path);
  Probe probe;
  probe.brand = info.formatName.startsWith("mov,") ? info.majorBrand : info.formatName;
  for (const quillon::test::MediaStream &stream : info.streams) {
    if (stream.type == "video") {
      probe.video = QString("%1 %2x%3").arg(stream.codec).arg(stream.width).arg(stream.height);
    } else if (stream.type == "audio") {
      probe.audio =
          QString("%1 %2 %3").arg(stream.codec).arg(stream.sampleRate).arg(stream.channels);
    }
  }
  return probe;
}

}  // namespace

class TestConversionLines : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_dir;
  QString m_mp4;  // the downloader's input: T + ".mp4" for T = m_dir + "/12_13_1_2_3"
  QString m_flv;  // the converter's input, a path with a blank

  // Runs the line through the runner and checks the output file and the
  // progress text the downloader reads.
  void runAndCheck(const QString &line, const QString &output, const QString &brand,
                   const QString &video, const QString &audio) {
    DOSOutputs runner;
    QStringList pieces;
    int overs = 0;
    connect(&runner, &DOSOutputs::receiveOutputs, [&](const QString &piece) { pieces << piece; });
    connect(&runner, &DOSOutputs::commandOver, [&] { ++overs; });
    QString result;
    for (int attempt = 0; attempt < 3; ++attempt) {
      QFile::remove(output);
      pieces.clear();
      overs = 0;
      result = runner.ExecuteCommand(line);
      if (runner.exitStatus() != kKilledFromOutside) break;
      qWarning("coder was ended from outside (a downloader starting elsewhere); running it again");
    }
    QVERIFY2(runner.exitStatus() == 0, qPrintable(line + "\n" + result));
    QCOMPARE(overs, 1);
    QCOMPARE(pieces.join(QString()), result);
    QCOMPARE(pieces.last(), QString());

    // One duration, first of all, so that the first piece carries it whole.
    static const QRegularExpression duration(R"(^ *Duration: \d\d:\d\d:\d\d\.\d\d,)");
    QCOMPARE(result.count(QStringLiteral("Duration: ")), 1);
    QVERIFY2(duration.match(result).hasMatch(), qPrintable(result));
    QCOMPARE(HandleEncoderOutput(pieces.first(), 0).encodeDuration, 2);
    // Progress in seconds: each progress line, read alone as a piece, gives
    // its share, and the last one the whole. (Several lines in one piece
    // read as the first of them, so the pieces of so short a run may not.)
    static const QRegularExpression time(R"(time=\d+\.\d\d )");
    QVERIFY2(time.match(result).hasMatch(), qPrintable(result));
    std::optional<int> percent;
    for (const QString &line : result.split(QRegularExpression("[\r\n]"))) {
      if (line.contains("time=")) percent = HandleEncoderOutput(line, 2).percent;
    }
    QCOMPARE(percent.value_or(-1), 100);

    const Probe probe = ProbeFile(output);
    QCOMPARE(probe.brand, brand);
    QCOMPARE(probe.video, video);
    QCOMPARE(probe.audio, audio);
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_dir.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("ffmpeg").isEmpty(), "ffmpeg is not installed");
    m_mp4 = m_dir.filePath("12_13_1_2_3.mp4");
    m_flv = m_dir.filePath("my clip.flv");
    QVERIFY(MakeInput(m_mp4, {"-c:v", "libx264", "-preset", "ultrafast", "-c:a", "aac"}));
    QVERIFY(MakeInput(m_flv, {"-c:v", "flv1", "-c:a", "libmp3lame"}));
    // The program folder as installed, and a copy in a folder with a blank.
    const QString blankData = m_dir.filePath("My Apps/data");
    QVERIFY(QDir().mkpath(blankData));
    QVERIFY(QFile::copy(kBuildAppDir + "/data/coder", blankData + "/coder"));
    QFile::setPermissions(blankData + "/coder", QFile::ReadOwner | QFile::ExeOwner);
  }

  void downloaderProfiles_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<bool>("blankAppDir");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::newRow("1 MP3") << 1 << false << ".mp3"
                           << "mp3"
                           << ""
                           << "mp3 48000 2";
    QTest::newRow("2 WMV") << 2 << false << ".wmv"
                           << "asf"
                           << "wmv2 320x240"
                           << "wmav2 44100 2";
    QTest::newRow("3 MOV") << 3 << false << ".mov"
                           << "qt"
                           << "h264 480x480"
                           << "aac 44100 2";
    QTest::newRow("4 FLV") << 4 << false << ".flv"
                           << "flv"
                           << "flv1 320x240"
                           << "mp3 44100 2";
    QTest::newRow("5 3GP") << 5 << false << ".3gp"
                           << "3gp4"
                           << "h263 176x144"
                           << "amr_nb 8000 1";
    QTest::newRow("6 AVI writes .mpg") << 6 << false << ".mpg"
                                       << "mpeg"
                                       << "mpeg1video 320x240"
                                       << "mp2 44100 2";
    QTest::newRow("1 MP3, program folder with a blank") << 1 << true << ".mp3"
                                                        << "mp3"
                                                        << ""
                                                        << "mp3 48000 2";
    QTest::newRow("5 3GP, program folder with a blank") << 5 << true << ".3gp"
                                                        << "3gp4"
                                                        << "h263 176x144"
                                                        << "amr_nb 8000 1";
  }
  void downloaderProfiles() {
    QFETCH(int, profile);
    QFETCH(bool, blankAppDir);
    QFETCH(QString, extension);
    QFETCH(QString, brand);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    const QString appDir = blankAppDir ? m_dir.filePath("My Apps") : kBuildAppDir;
    const QString base = m_mp4.chopped(4);
    const QString line = testing::DownloaderLine(profile, appDir, base);
    QVERIFY(line.startsWith(appDir + "/data/coder -i "));
    runAndCheck(line, base + extension, brand, video, audio);
  }

  void converterTargets_data() {
    QTest::addColumn<QString>("outputName");
    QTest::addColumn<QString>("brand");
    QTest::addColumn<QString>("video");
    QTest::addColumn<QString>("audio");
    QTest::newRow("AVI") << "out put.avi"
                         << "avi"
                         << "mpeg4 320x240"
                         << "mp3 44100 2";
    QTest::newRow("WMV") << "out put.wmv"
                         << "asf"
                         << "wmv2 320x240"
                         << "wmav2 44100 2";
    QTest::newRow("MOV") << "out put.mov"
                         << "qt"
                         << "h264 176x144"
                         << "aac 44100 2";
    QTest::newRow("MP4") << "out put.mp4"
                         << "isom"
                         << "mpeg4 320x240"
                         << "aac 44100 2";
    QTest::newRow("3GP") << "out put.3gp"
                         << "3gp4"
                         << "h263 176x144"
                         << "amr_nb 8000 1";
  }
  void converterTargets() {
    QFETCH(QString, outputName);
    QFETCH(QString, brand);
    QFETCH(QString, video);
    QFETCH(QString, audio);
    const QString output = m_dir.filePath(outputName);
    const QString line =
        testing::ConverterLineAfterAdd(m_flv, output, kBuildAppDir + "/data/coder");
    QVERIFY(!line.isEmpty());
    runAndCheck(line, output, brand, video, audio);
  }
};

QTEST_GUILESS_MAIN(TestConversionLines)
#include "tst_conversion_lines.moc"
