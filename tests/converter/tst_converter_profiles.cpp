// The converter's targets, presets and command lines, and the splitting of a
// line into a program and its arguments.
#include "converter/core/coder_run.h"
#include "converter/core/converter_profiles.h"
#include "downloader/process/command_line.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillon::converter;

using OptionalTarget = std::optional<ConverterTarget>;
// Registers the optional target type so that it can serve as a column type in the data-driven
// tests.
Q_DECLARE_METATYPE(OptionalTarget)

namespace {

// Passed to every command built here, so the expected lines do not depend on QUILLON_APP_DIR.
const QString kCoder = QStringLiteral("/opt/app/data/coder");

// The four box texts are in the order video bitrate, screen size, frame rate, audio bitrate, the
// order startValues also uses; the enabled flags keep their defaults.
ParameterBoxes boxes(const QString &vbr, const QString &size, const QString &fps,
                     const QString &ab) {
  ParameterBoxes b;
  b.text = {vbr, size, fps, ab};
  return b;
}

}  // namespace

class TestConverterProfiles final : public QObject {
  Q_OBJECT

 private slots:
  // The target comes from the last three characters of the path, ignoring case, whether or not
  // they follow a dot: "myavi" gives AVI, "a.mpeg4" ends in "eg4" and gives none, and a name
  // shorter than three characters gives none.
  void targetFromTheLastThreeCharacters_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<OptionalTarget>("target");
    QTest::newRow("avi") << "/v/a.avi" << OptionalTarget(ConverterTarget::Avi);
    QTest::newRow("AVI upper case") << "/v/a.AVI" << OptionalTarget(ConverterTarget::Avi);
    QTest::newRow("Mp4 mixed case") << "/v/a.Mp4" << OptionalTarget(ConverterTarget::Mp4);
    QTest::newRow("wmv") << "/v/a.wmv" << OptionalTarget(ConverterTarget::Wmv);
    QTest::newRow("mov") << "/v/a.mov" << OptionalTarget(ConverterTarget::Mov);
    QTest::newRow("3GP") << "/v/a.3GP" << OptionalTarget(ConverterTarget::ThreeGp);
    QTest::newRow("mpeg4 has none") << "/v/a.mpeg4" << OptionalTarget();
    QTest::newRow("no extension, no match") << "/v/film" << OptionalTarget();
    QTest::newRow("no extension, letters match")
        << "/v/myavi" << OptionalTarget(ConverterTarget::Avi);
    QTest::newRow("short") << "vi" << OptionalTarget();
    QTest::newRow("empty") << "" << OptionalTarget();
  }
  void targetFromTheLastThreeCharacters() {
    QFETCH(QString, output);
    QFETCH(OptionalTarget, target);
    QCOMPARE(ConverterTargetFor(output), target);
  }

  void startValues() {
    const ParameterBoxes start = ParameterBoxes::startValues();
    // All four boxes start filled and enabled.
    QCOMPARE(start.text, (std::array<QString, 4>{"120", "176x144", "14.985", "48"}));
    QCOMPARE(start.enabled, (std::array<bool, 4>{true, true, true, true}));
    // Each of the four choice lists has its own number of entries, and each list carries the label
    // shown beside its box.
    QCOMPARE(ParameterListOf(kVideoBitrate).entries.size(), 14);
    QCOMPARE(ParameterListOf(kScreenSize).entries.size(), 12);
    QCOMPARE(ParameterListOf(kFrameRate).entries.size(), 4);
    QCOMPARE(ParameterListOf(kAudioBitrate).entries.size(), 7);
    QCOMPARE(QString::fromLatin1(ParameterListOf(kScreenSize).label),
             QStringLiteral("Screen Size (Width x Height):"));
  }

  // Starting from boxes that hold typed values, all disabled.
  void profileAfterAdd_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("enabled");
    // AVI puts in its own screen size and frame rate and enables them, but disables both bitrates
    // and leaves the typed 700 and 33 as they were.
    QTest::newRow("AVI") << "a.avi" << QStringList{"700", "320x240", "25.0", "33"}
                         << QList<bool>{false, true, true, false};
    // WMV goes further than AVI: it also sets the audio bitrate to 80 and enables it.
    QTest::newRow("WMV") << "a.wmv" << QStringList{"700", "320x240", "25.0", "80"}
                         << QList<bool>{false, true, true, true};
    QTest::newRow("MOV keeps every value") << "a.MOV" << QStringList{"700", "99x99", "7", "33"}
                                           << QList<bool>{false, false, false, false};
    // MP4 overwrites and enables all four boxes; 3GP puts back the start values, all enabled.
    QTest::newRow("MP4") << "a.Mp4" << QStringList{"512", "320x240", "25.0", "80"}
                         << QList<bool>{true, true, true, true};
    QTest::newRow("3GP") << "a.3gp" << QStringList{"120", "176x144", "14.985", "48"}
                         << QList<bool>{true, true, true, true};
    // Neither the texts nor the enabled states are touched when the name has no target.
    QTest::newRow("no target changes nothing") << "a.mpeg" << QStringList{"700", "99x99", "7", "33"}
                                               << QList<bool>{false, false, false, false};
  }
  void profileAfterAdd() {
    QFETCH(QString, output);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, enabled);
    ParameterBoxes b = boxes("700", "99x99", "7", "33");
    b.enabled = {false, false, false, false};
    ApplyTargetProfileAfterAdd(ConverterTargetFor(output), b);
    QCOMPARE(QStringList(b.text.begin(), b.text.end()), texts);
    QCOMPARE(QList<bool>(b.enabled.begin(), b.enabled.end()), enabled);
  }

  void profileAfterDefault_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<bool>>("enabled");
    // Unlike the add step, MOV here replaces the typed values with the start values while keeping
    // every box disabled.
    QTest::newRow("MOV shows the start values")
        << "a.mov" << QStringList{"120", "176x144", "14.985", "48"}
        << QList<bool>{false, false, false, false};
    QTest::newRow("MP4") << "a.mp4" << QStringList{"512", "320x240", "25.0", "80"}
                         << QList<bool>{true, true, true, true};
    // AVI resets the two disabled bitrate boxes to their start values 120 and 48 instead of
    // keeping the typed ones.
    QTest::newRow("AVI") << "a.avi" << QStringList{"120", "320x240", "25.0", "48"}
                         << QList<bool>{false, true, true, false};
    // Without a target the texts still go back to the start values, but the mixed enabled states
    // set on the boxes below come through unchanged.
    QTest::newRow("no target: start values, states kept")
        << "a.xyz" << QStringList{"120", "176x144", "14.985", "48"}
        << QList<bool>{true, false, true, false};
  }
  void profileAfterDefault() {
    QFETCH(QString, output);
    QFETCH(QStringList, texts);
    QFETCH(QList<bool>, enabled);
    ParameterBoxes b = boxes("700", "99x99", "7", "33");
    b.enabled = {true, false, true, false};
    ApplyTargetProfileAfterDefault(ConverterTargetFor(output), b);
    QCOMPARE(QStringList(b.text.begin(), b.text.end()), texts);
    QCOMPARE(QList<bool>(b.enabled.begin(), b.enabled.end()), enabled);
  }

  // Input and output are always quoted, and the coder path never is. WMV uses no box values, MOV
  // puts -y before -i and uses only the size, and 3GP adds fixed audio options.
  void commandLines_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("line");
    const QString in = QStringLiteral("/home/u/My Videos/in.flv");
    QTest::newRow("AVI") << "/o/out.avi"
                         << kCoder + " -i \"" + in +
                                "\" -r 25.0 -y -s 320x240 -acodec libmp3lame -f avi \"/o/out.avi\"";
    QTest::newRow("WMV") << "/o/out.wmv"
                         << kCoder + " -i \"" + in +
                                "\" -vcodec wmv2 -acodec wmav2 -y \"/o/out.wmv\"";
    QTest::newRow("MOV") << "/o/out.mov"
                         << kCoder + " -y -i \"" + in + "\" -s 320x240 \"/o/out.mov\"";
    QTest::newRow("MP4 mixed case")
        << "/o/out.Mp4"
        << kCoder + " -i \"" + in + "\" -vcodec mpeg4 -b 512 -y -r 25.0 -s 320x240 \"/o/out.Mp4\"";
    QTest::newRow("3GP") << "/o/out.3gp"
                         << kCoder + " -i \"" + in +
                                "\" -b 512 -y -r 25.0 -s 320x240 -acodec libamr_nb -ac 1 -ar 8000 "
                                "-ab 7.4k \"/o/out.3gp\"";
    // Blanks and braces in the output name are written as they are, inside the quotes.
    QTest::newRow("output with blanks")
        << "/o/my out {OUT}.avi"
        << kCoder + " -i \"" + in +
               "\" -r 25.0 -y -s 320x240 -acodec libmp3lame -f avi \"/o/my out {OUT}.avi\"";
  }
  void commandLines() {
    QFETCH(QString, output);
    QFETCH(QString, line);
    // The leading and trailing blanks in " 512 " and "320x240 " are trimmed before the values go
    // into the line.
    const auto built = BuildConverterCommand(
        ConverterTargetFor(output), QStringLiteral("/home/u/My Videos/in.flv"), output,
        QStringLiteral(" 512 "), QStringLiteral("320x240 "), QStringLiteral("25.0"), kCoder);
    QVERIFY(built);
    QCOMPARE(*built, line);
  }

  // No value is checked: "x" goes in as a frame rate, and an empty size leaves "-s" followed by
  // two blanks.
  void valuesGoInUncheckedAndEmptyStaysEmpty() {
    const auto line =
        BuildConverterCommand(ConverterTarget::Mp4, "i", "o.mp4", "700", "", "x", kCoder);
    QCOMPARE(*line, kCoder + " -i \"i\" -vcodec mpeg4 -b 700 -y -r x -s  \"o.mp4\"");
  }

  // Two quite different sets of box values give the same WMV line.
  void wmvLineIgnoresTheBoxes() {
    const auto a =
        BuildConverterCommand(ConverterTarget::Wmv, "i", "o.wmv", "40", "128x96", "29.97", kCoder);
    const auto b = BuildConverterCommand(ConverterTarget::Wmv, "i", "o.wmv", "1500", "720x320",
                                         "14.985", kCoder);
    QCOMPARE(a, b);
  }

  // "film" has no target, so the builder gives no line at all.
  void noTargetNoLine() {
    QVERIFY(!BuildConverterCommand(ConverterTargetFor("film"), "i", "film", "1", "2", "3", kCoder));
  }

  // Without a coder argument the program is the data/coder file in QUILLON_APP_DIR, written
  // unquoted even though the folder has a blank in it. The variable is unset before the
  // comparison, so a failing check leaves nothing behind.
  void defaultCoderIsInTheProgramFolder() {
    qputenv("QUILLON_APP_DIR", "/srv/My App");
    const auto line = BuildConverterCommand(ConverterTarget::Mov, "i", "o.mov", "", "1x1", "");
    qunsetenv("QUILLON_APP_DIR");
    QCOMPARE(*line, QStringLiteral("/srv/My App/data/coder -y -i \"i\" -s 1x1 \"o.mov\""));
  }

  void unquotedProgramFolderWithBlanks() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The two blanks in "My  Apps" make the unquoted program path look like several words on the
    // line.
    const QString folder = dir.filePath("My  Apps/data");
    QVERIFY(QDir().mkpath(folder));
    QFile coder(folder + "/coder");
    QVERIFY(coder.open(QIODevice::WriteOnly));
    coder.write("#!/bin/sh\n");
    coder.close();
    // The file is made executable by its owner before resolving, so the program path on the line
    // names a real program on disk.
    coder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto line = BuildConverterCommand(ConverterTarget::Mov, "/in put.flv", "/o.mov", "",
                                            "1x1", "", folder + "/coder");
    const auto call = quillon::ResolveCommandLine(*line);
    QVERIFY(call);
    QCOMPARE(call->program, folder + "/coder");
    // The program keeps its blanks, and the quoted input comes back as a single argument with its
    // quotes removed.
    QCOMPARE(call->arguments, (QStringList{"-y", "-i", "/in put.flv", "-s", "1x1", "/o.mov"}));
  }

  // started means the process launched, success a normal exit with code 0, and converted also
  // needs a non-empty output: an empty file or a killed or failing run does not count.
  void runOutcome_data() {
    QTest::addColumn<QString>("script");  // empty: no program at all
    QTest::addColumn<bool>("started");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("converted");
    QTest::newRow("writes and succeeds") << "printf data > \"$1\"" << true << true << true;
    QTest::newRow("writes nothing") << "exit 0" << true << true << false;
    QTest::newRow("writes an empty file") << ": > \"$1\"" << true << true << false;
    QTest::newRow("writes and fails") << "printf data > \"$1\"; exit 3" << true << false << false;
    QTest::newRow("killed") << "printf data > \"$1\"; kill -9 $$" << true << false << false;
    QTest::newRow("missing program") << "" << false << false << false;
  }
  void runOutcome() {
    QFETCH(QString, script);
    QFETCH(bool, started);
    QFETCH(bool, success);
    QFETCH(bool, converted);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder "my tools" has a blank and is not quoted on the line built below, while the
    // output is.
    const QString program = dir.filePath("my tools/fake");
    // With an empty script no file is written, so the line names a program that does not exist and
    // the run never starts.
    if (!script.isEmpty()) {
      QVERIFY(QDir().mkpath(dir.filePath("my tools")));
      QFile file(program);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("#!/bin/sh\n" + script.toUtf8() + "\n");
      file.close();
      file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString output = dir.filePath("out put.avi");
    const CoderOutcome outcome = RunCoderAndWait(program + " \"" + output + "\"");
    QCOMPARE(outcome.started, started);
    QCOMPARE(outcome.exitedWithSuccess, success);
    QCOMPARE(ConversionSucceeded(outcome, output), converted);
  }
};

QTEST_MAIN(TestConverterProfiles)
#include "tst_converter_profiles.moc"
