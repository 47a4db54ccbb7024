/*
 * Tests the path from a copied or typed video address to a queued download task. The address is
 * checked and normalised, an output profile fills the parameter boxes, the conversion command line
 * is built, temporary and save file names are made from the clock, and the default folder line is
 * written. The helper parametersAfterSelecting rebuilds the boxes as the Add dialog leaves them,
 * and several slots feed its result into BuildConversionCommand or CreateDownloadTask. The shared
 * constants kHost, kAppDir and kTemp tie the expected strings together. The last slots cover the
 * clipboard check that decides when the Add dialog opens.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "downloader/app/task_list.h"
#include "downloader/intake/clipboard_check.h"
#include "downloader/intake/download_task.h"
#include "downloader/intake/output_profiles.h"
#include "downloader/intake/video_address.h"

// Needed so ConversionParameters can be an addColumn type and be read back with QFETCH in
// commandLine.
Q_DECLARE_METATYPE(quillon::ConversionParameters)

using namespace quillon;

namespace {

// Base that NormaliseVideoAddress uses to rebuild recognised addresses as kHost + "/watch?v=<id>".
const QString kHost = QStringLiteral("http://video.test:8080");
const QString kAppDir = QStringLiteral("/opt/Q");
// Equals TempBaseName for March 5, 14:03:09 with prefix "/tmp/q/". createDownloadTask relies on
// this match when it compares the task's command with one built from kTemp.
const QString kTemp = QStringLiteral("/tmp/q/3_5_14_3_9");

// The boxes as the Add dialog leaves them: the opening values, then the
// values of the selected profile.
ConversionParameters parametersAfterSelecting(int profile) {
  ConversionParameters p;
  // The array order must match the box indexes: VBR, Size, FPS, AB, AR, AC. The names table in
  // selectProfile assumes the same order.
  auto apply = [&p](const ParameterSetting &setting) {
    const QString value = QLatin1String(setting.value);
    QString *boxes[] = {&p.vbr, &p.size, &p.fps, &p.ab, &p.ar, &p.ac};
    *boxes[setting.box] = value;
    // For the channel box, acSelected records which list entry was chosen, or -1 when the value
    // was typed as text or matches no entry. BuildConversionCommand takes the channel count from
    // this index, not from the text.
    if (setting.box == kBoxAC) {
      const auto entries = kParameterBoxes[kBoxAC].entries;
      p.acSelected = -1;
      for (size_t i = 0; i < entries.size(); ++i) {
        if (setting.selectsEntry && value == QLatin1String(entries[i]))
          p.acSelected = static_cast<int>(i);
      }
    }
  };
  // Opening values come first and profile values second, so a profile overrides only the boxes it
  // sets and the rest keep their opening values.
  for (const ParameterSetting &setting : kOpeningParameterValues) apply(setting);
  for (const ParameterSetting &setting : SelectProfile(profile).values) apply(setting);
  return p;
}

// Only month, day, hour, minute and second take part in the names under test; the year is fixed.
QDateTime at(int month, int day, int hour, int minute, int second) {
  return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

}  // namespace

class TestIntake : public QObject {
  Q_OBJECT

 private slots:
  void checkVideoAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("result");
    QTest::newRow("empty") << "" << int(AddressCheck::EmptyAddress);
    QTest::newRow("one blank") << " " << int(AddressCheck::NotHttp);
    QTest::newRow("blanks only are not empty") << "        " << int(AddressCheck::NotHttp);
    QTest::newRow("htt") << "htt" << int(AddressCheck::NotHttp);
    QTest::newRow("Http://x") << "Http://x" << int(AddressCheck::Ok);
    QTest::newRow("HTTP://") << "HTTP://x" << int(AddressCheck::Ok);
    QTest::newRow("https") << "https://x" << int(AddressCheck::Ok);
    QTest::newRow("just http") << "http" << int(AddressCheck::Ok);
    QTest::newRow("leading blank") << " http://x" << int(AddressCheck::NotHttp);
    QTest::newRow("ftp") << "ftp://x" << int(AddressCheck::NotHttp);
    QTest::newRow("no scheme") << "video.test/watch?v=abc" << int(AddressCheck::NotHttp);
  }
  void checkVideoAddress() {
    QFETCH(QString, address);
    QFETCH(int, result);
    QCOMPARE(int(CheckVideoAddress(address)), result);
  }

  void refusalMessages() {
    QCOMPARE(AddressCheckMessage(AddressCheck::EmptyAddress),
             QStringLiteral("Please enter the URL of youtube video"));
    QCOMPARE(AddressCheckMessage(AddressCheck::NotHttp),
             QStringLiteral("URL must be based on HTTP Socket"));
    QVERIFY(AddressCheckMessage(AddressCheck::Ok).isEmpty());
    // The dialog title is a fixed string, separate from the two messages; Ok has no message at
    // all.
    QCOMPARE(QLatin1String(kAddressRefusalTitle), QLatin1String("Please"));
  }

  // Normalisation runs three passes. Pass 1 takes an id after "video_ids=" and stops at ",", "%2C"
  // or "%20". Pass 2 handles the "#!v=" form. Pass 3 keeps only "?v=<id>" up to the next "&". Rows
  // show that a recognised id is rebuilt on kHost whatever the original host was. Text that no
  // pass recognises, including the empty string, comes back unchanged.
  void normaliseVideoAddress_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    const QString H = kHost;
    QTest::newRow("pass 3 drops other parameters")
        << H + "/watch?v=abc123&feature=related" << H + "/watch?v=abc123";
    QTest::newRow("canonical address is stable") << H + "/watch?v=abc123" << H + "/watch?v=abc123";
    QTest::newRow("pass 2 hash-bang") << H + "/#!v=abc123&feature=related" << H + "/watch?v=abc123";
    // Example: "...video_ids=abc,def&y=1" gives the id "abc" from pass 1, so the result is kHost +
    // "/watch?v=abc".
    QTest::newRow("pass 1 stops at comma")
        << "http://other/x?video_ids=abc,def&y=1" << H + "/watch?v=abc";
    QTest::newRow("pass 1 stops at %2C")
        << "http://other/x?video_ids=abc%2Cdef" << H + "/watch?v=abc";
    QTest::newRow("pass 1 stops at %20")
        << "http://other/x?video_ids=abc%20def" << H + "/watch?v=abc";
    QTest::newRow("pass 1 keeps %3 sequences")
        << "http://other/x?video_ids=ab%3Dc" << H + "/watch?v=ab%3Dc";
    // Pass 1 keeps "abc&x=1", and pass 3 then cuts at "&", leaving "abc".
    QTest::newRow("pass 1 id with ampersand cut by pass 3")
        << "http://other/x?video_ids=abc&x=1" << H + "/watch?v=abc";
    // An empty id in pass 1 does not stop the later passes, but with no "?v=" or "#!v=" in the
    // text nothing changes.
    QTest::newRow("pass 1 empty id leaves text to passes 2 and 3")
        << "http://other/x?video_ids=,abc"
        << "http://other/x?video_ids=,abc";
    QTest::newRow("pass 1 empty id, pass 3 still fires")
        << "http://other/x?v=zz&video_ids=,abc" << H + "/watch?v=zz";
    QTest::newRow("pass 1 ending in a lone %")
        << "http://other/x?video_ids=abc%" << H + "/watch?v=abc%";
    QTest::newRow("key ends the text") << H + "/watch?v=" << H + "/watch?v=";
    QTest::newRow("video_ids= ends the text") << "http://o/video_ids="
                                              << "http://o/video_ids=";
    QTest::newRow("empty id with ampersand") << H + "/watch?v=&x=1" << H + "/watch?v=";
    QTest::newRow("keys are case-sensitive") << H + "/watch?V=abc" << H + "/watch?V=abc";
    // Only "?v=" is matched, so a "v" that follows "&" is not recognised.
    QTest::newRow("&v= form untouched")
        << H + "/watch?feature=player&v=abc" << H + "/watch?feature=player&v=abc";
    QTest::newRow("fragment stays in id") << H + "/watch?v=abc#t=30" << H + "/watch?v=abc#t=30";
    QTest::newRow("other host") << "http://elsewhere.example/page?v=xyz&a=b" << H + "/watch?v=xyz";
    // Only the first "?v=" is used, so later copies are ignored.
    QTest::newRow("first occurrence wins") << H + "/watch?v=one&next?v=two" << H + "/watch?v=one";
    QTest::newRow("not recognised") << "http://x/y"
                                    << "http://x/y";
    QTest::newRow("empty") << ""
                           << "";
  }
  void normaliseVideoAddress() {
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QCOMPARE(NormaliseVideoAddress(address, kHost), expected);
  }

  void profilesTable() {
    const char *const texts[] = {
        "HD MP4 Format - High Quality MP4",     "MP3(*.MP3) - MP3 Music File[Audio Only]",
        "WMV(*.wmv) - WMV/Zune/PocketPC",       "MOV(*.mov) - QuickTime/iPod/iPhone",
        "FLV(*.flv) - Flash Video Format",      "3GP(*.3gp) - Cell Phone",
        "AVI(*.avi) - Windows Media Player AVI"};
    const char *const extensions[] = {".mp4", ".mp3", ".wmv", ".mov", ".flv", ".3gp", ".avi"};
    // The two local tables hold seven entries, one for each profile index 0 to 6 in list order.
    for (int i = 0; i < kOutputProfileCount; ++i) {
      QCOMPARE(QLatin1String(kOutputProfiles[i].listText), QLatin1String(texts[i]));
      QCOMPARE(ProfileExtension(i), QLatin1String(extensions[i]));
    }
    // An index past the last profile gives an empty extension instead of failing.
    QVERIFY(ProfileExtension(7).isEmpty());
    // The file-dialog filter text is not always the list text. Profiles 0 and 6 use their own
    // labels, while profile 2 reuses its list text; each filter ends with the extension pattern in
    // parentheses.
    QCOMPARE(ProfileFileFilter(0), QStringLiteral("HD MP4(*.MP4) (*.mp4)"));
    QCOMPARE(ProfileFileFilter(2), QStringLiteral("WMV(*.wmv) - WMV/Zune/PocketPC (*.wmv)"));
    QCOMPARE(ProfileFileFilter(6), QStringLiteral("AVI file(*.AVI) (*.avi)"));
  }

  void parameterLists() {
    QCOMPARE(kParameterBoxes[kBoxAR].entries.size(), size_t(8));
    QCOMPARE(QLatin1String(kParameterBoxes[kBoxAR].entries[6]), QLatin1String("12050"));
    QCOMPARE(QLatin1String(kParameterBoxes[kBoxVBR].entries.back()), QLatin1String("1500"));
    QCOMPARE(QLatin1String(kParameterBoxes[kBoxSize].entries.back()), QLatin1String("720x320"));
    QCOMPARE(QLatin1String(kParameterBoxes[kBoxFPS].entries.back()), QLatin1String("29.97"));
    QCOMPARE(kParameterBoxes[kBoxAB].entries.size(), size_t(15));
    QCOMPARE(QLatin1String(kParameterBoxes[kBoxAC].entries[0]), QLatin1String("Mono"));
    // Every value a profile selects from a list is in that list.
    for (int profile = 0; profile < kOutputProfileCount; ++profile) {
      for (const ParameterSetting &setting : SelectProfile(profile).values) {
        if (!setting.selectsEntry) continue;
        const auto entries = kParameterBoxes[setting.box].entries;
        QVERIFY2(std::any_of(entries.begin(), entries.end(),
                             [&](const char *e) { return qstrcmp(e, setting.value) == 0; }),
                 setting.value);
      }
    }
  }

  void selectProfile_data() {
    QTest::addColumn<int>("profile");
    // One character per box: "x" means the profile enables the box and "-" means it disables it.
    QTest::addColumn<QString>("enabled");  // box letters in VBR,Size,FPS,AB,AR,AC order
    // Settings are listed in the order the profile applies them; WMV, for example, sets FPS before
    // Size. The joined string compares that order too.
    QTest::addColumn<QString>("values");
    QTest::newRow("0 HD MP4") << 0 << "------"
                              << "";
    QTest::newRow("1 MP3") << 1 << "---xxx"
                           << "AB=192(text) AR=48000 AC=Stereo";
    QTest::newRow("2 WMV") << 2 << "-xxx--"
                           << "FPS=25.0 Size=320x240 AB=80";
    QTest::newRow("3 MOV") << 3 << "-x----"
                           << "Size=480x480";
    QTest::newRow("4 FLV") << 4 << "xxxx--"
                           << "Size=320x240 FPS=25.0 VBR=512 AB=80";
    QTest::newRow("5 3GP") << 5 << "xxxx--"
                           << "Size=176x144 FPS=14.985 VBR=120 AB=4.75k(text)";
    QTest::newRow("6 AVI") << 6 << "-xx---"
                           << "Size=320x240 FPS=25.0";
  }
  void selectProfile() {
    QFETCH(int, profile);
    QFETCH(QString, enabled);
    QFETCH(QString, values);
    const ProfileSelection selection = SelectProfile(profile);
    QString gotEnabled;
    for (bool on : selection.enabled) gotEnabled += on ? QLatin1Char('x') : QLatin1Char('-');
    QCOMPARE(gotEnabled, enabled);
    const char *names[] = {"VBR", "Size", "FPS", "AB", "AR", "AC"};
    QStringList got;
    for (const ParameterSetting &s : selection.values) {
      // A "(text)" suffix marks a value written into the box as text, not selected from its list.
      got << QStringLiteral("%1=%2%3").arg(QLatin1String(names[s.box]), QLatin1String(s.value),
                                           s.selectsEntry ? QString() : QStringLiteral("(text)"));
    }
    QCOMPARE(got.join(QLatin1Char(' ')), values);
  }

  void switchingProfilesKeepsUnsetBoxes() {
    // Profile 2, then 3: 3 sets only the size, so frame rate and audio
    // bitrate keep the values 2 put there.
    ConversionParameters p = parametersAfterSelecting(2);
    // The loop both asserts that profile 3 touches only the size box and applies that one value,
    // the way the dialog would.
    for (const ParameterSetting &s : SelectProfile(3).values) {
      QCOMPARE(s.box, kBoxSize);
      p.size = QLatin1String(s.value);
    }
    QCOMPARE(p.fps, QStringLiteral("25.0"));
    QCOMPARE(p.ab, QStringLiteral("80"));
    QCOMPARE(p.size, QStringLiteral("480x480"));
  }

  void commandLine_data() {
    QTest::addColumn<int>("profile");
    QTest::addColumn<ConversionParameters>("parameters");
    QTest::addColumn<QString>("appDir");
    QTest::addColumn<QString>("temp");
    QTest::addColumn<QString>("expected");
    const QString A = kAppDir;
    const QString T = kTemp;
    // Each row defaults to kAppDir and kTemp, and only the quoting rows pass other folders.
    auto row = [&](const char *name, int profile, const ConversionParameters &p,
                   const QString &expected, const QString &appDir = kAppDir,
                   const QString &temp = kTemp) {
      QTest::newRow(name) << profile << p << appDir << temp << expected;
    };
    // Each profile with the values it sets itself, compared whole.
    row("0 HD MP4", 0, parametersAfterSelecting(0), QStringLiteral("None"));
    // The MP3 command reads the temporary .mp4 file, appends "k" to the audio bitrate, and writes
    // the temporary name with the profile's extension.
    row("1 MP3", 1, parametersAfterSelecting(1),
        A + "/data/coder -i " + T + ".mp4" + " -ar " + "48000" + " -y -ab " + "192" + "k -ac " +
            "2" + " " + T + ".mp3");
    row("2 WMV", 2, parametersAfterSelecting(2),
        A + "/data/coder -i " + T + ".mp4 -vcodec wmv2 -acodec wmav2 -r " + "25.0" + " -y -s " +
            "320x240" + " " + T + ".wmv");
    // MOV and FLV commands have two blanks between -y and -s.
    row("3 MOV", 3, parametersAfterSelecting(3),
        A + "/data/coder -i " + T + ".mp4" + " -y " + " -s " + "480x480" + " " + T + ".mov");
    row("4 FLV", 4, parametersAfterSelecting(4),
        A + "/data/coder -i " + T + ".mp4" + " -y " + " -s " + "320x240" + " " + T + ".flv");
    row("5 3GP", 5, parametersAfterSelecting(5),
        A + "/data/coder -i " + T + ".mp4" + " -b " + "120" + " -y -r " + "14.985" + " -s " +
            "176x144" + " -acodec libamr_nb -ac 1 -ar 8000 -ab " + "4.75k" + " " + T + ".3gp");
    // The AVI profile writes its converted temporary file with .mpg, not .avi.
    row("6 AVI", 6, parametersAfterSelecting(6),
        A + "/data/coder -i " + T + ".mp4" + " -r " + "25.0" + " -y -s " + "320x240" + " " + T +
            ".mpg");

    // Selecting list entry 0 (Mono) gives "-ac 1", and the opening Stereo gives "-ac 2".
    ConversionParameters mono = parametersAfterSelecting(1);
    mono.ac = QStringLiteral("Mono");
    mono.acSelected = 0;
    row("MP3 mono gives -ac 1", 1, mono,
        A + "/data/coder -i " + T + ".mp4 -ar 48000 -y -ab 192k -ac 1 " + T + ".mp3");
    // The text says Stereo, but no entry is selected (index -1), so the channel count is 0: only
    // the index counts.
    ConversionParameters typed = parametersAfterSelecting(1);
    typed.ac = QStringLiteral("Stereo");
    typed.acSelected = -1;
    row("MP3 without a selected channel entry gives -ac 0", 1, typed,
        A + "/data/coder -i " + T + ".mp4 -ar 48000 -y -ab 192k -ac 0 " + T + ".mp3");
    // The "k" is appended without checking, so "4.75k" becomes "4.75kk".
    ConversionParameters kk = parametersAfterSelecting(1);
    kk.ab = QStringLiteral("4.75k");
    row("MP3 appends k even to a k value", 1, kk,
        A + "/data/coder -i " + T + ".mp4 -ar 48000 -y -ab 4.75kk -ac 2 " + T + ".mp3");
    // Leading and trailing blanks are trimmed, but a tab is kept as part of the value.
    ConversionParameters blanks = parametersAfterSelecting(6);
    blanks.fps = QStringLiteral(" 25.0  ");
    blanks.size = QStringLiteral("\t320x240");
    row("blanks trimmed, tabs kept", 6, blanks,
        A + "/data/coder -i " + T + ".mp4 -r 25.0 -y -s \t320x240 " + T + ".mpg");
    ConversionParameters inner = parametersAfterSelecting(6);
    inner.fps = QStringLiteral("25 .0");
    row("inner blanks stay", 6, inner,
        A + "/data/coder -i " + T + ".mp4 -r 25 .0 -y -s 320x240 " + T + ".mpg");
    // WMV's command uses neither the audio bitrate box nor the video bitrate box, so values typed
    // there have no effect.
    ConversionParameters unused = parametersAfterSelecting(2);
    unused.ab = QStringLiteral("999");
    unused.vbr = QStringLiteral("777");
    row("WMV ignores its audio bitrate box", 2, unused,
        A + "/data/coder -i " + T + ".mp4 -vcodec wmv2 -acodec wmav2 -r 25.0 -y -s 320x240 " + T +
            ".wmv");
    ConversionParameters garbage = parametersAfterSelecting(6);
    garbage.fps = QStringLiteral("abc");
    row("values are not validated", 6, garbage,
        A + "/data/coder -i " + T + ".mp4 -r abc -y -s 320x240 " + T + ".mpg");
    // A default-built ConversionParameters is enough for profile 0, because no box is read.
    ConversionParameters anything;
    row("profile 0 ignores every box", 0, anything, QStringLiteral("None"));
    // The program folder is never quoted, even when it contains a blank.
    row("app folder with a blank stays unquoted", 3, parametersAfterSelecting(3),
        "/opt/My Apps/data/coder -i " + T + ".mp4 -y  -s 480x480 " + T + ".mov",
        QStringLiteral("/opt/My Apps"));
    const QString spaced = QStringLiteral("/tmp/my q/3_5_14_3_9");
    // A temporary name with a blank is quoted on both the input and the output path.
    row("temporary name with a blank is quoted", 1, parametersAfterSelecting(1),
        A + "/data/coder -i \"" + spaced + ".mp4\" -ar 48000 -y -ab 192k -ac 2 \"" + spaced +
            ".mp3\"",
        kAppDir, spaced);
    row("temporary name with a blank, 3GP", 5, parametersAfterSelecting(5),
        A + "/data/coder -i \"" + spaced + ".mp4\" -b 120 -y -r 14.985 -s 176x144 " +
            "-acodec libamr_nb -ac 1 -ar 8000 -ab 4.75k \"" + spaced + ".3gp\"",
        kAppDir, spaced);
  }
  void commandLine() {
    QFETCH(int, profile);
    QFETCH(ConversionParameters, parameters);
    QFETCH(QString, appDir);
    QFETCH(QString, temp);
    QFETCH(QString, expected);
    QCOMPARE(BuildConversionCommand(profile, parameters, appDir, temp), expected);
  }

  // Given the same boxes, the MOV and FLV commands differ only in the last three characters.
  // chop(3) removes "mov" and keeps the dot before "flv" is appended.
  void movAndFlvDifferOnlyInExtension() {
    const ConversionParameters p = parametersAfterSelecting(3);
    QString mov = BuildConversionCommand(kProfileMov, p, kAppDir, kTemp);
    const QString flv = BuildConversionCommand(kProfileFlv, p, kAppDir, kTemp);
    QVERIFY(mov.contains(QLatin1String(" -y  -s ")));
    mov.chop(3);
    QCOMPARE(mov + QLatin1String("flv"), flv);
  }

  // complete() is false once any box is empty. A single blank still counts as filled, so blanks
  // are not trimmed here.
  void parametersComplete() {
    ConversionParameters p = parametersAfterSelecting(0);
    QVERIFY(p.complete());
    p.fps.clear();
    QVERIFY(!p.complete());
    p = parametersAfterSelecting(0);
    p.ac = QStringLiteral(" ");
    QVERIFY(p.complete());
  }

  // The name is the given prefix followed by month_day_hour_minute_second, with no leading zeros.
  // The prefix is used as given, so it must end with a separator.
  void tempBaseName_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no leading zeros") << at(3, 5, 14, 3, 9) << "/tmp/q/3_5_14_3_9";
    QTest::newRow("midnight") << at(12, 31, 0, 0, 0) << "/tmp/q/12_31_0_0_0";
  }
  void tempBaseName() {
    QFETCH(QDateTime, now);
    QFETCH(QString, expected);
    QCOMPARE(TempBaseName(now, QStringLiteral("/tmp/q/")), expected);
  }

  // The default name is day, hour, minute and second run together without zeros or separators, and
  // the month is left out. For example, March 5 at 14:03:09 gives "5"+"14"+"3"+"9" = "51439", and
  // January 15 at 9:59:00 gives "159590".
  void defaultSavePath() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saveDir = dir.path() + QLatin1Char('/');
    const QDateTime now = at(3, 5, 14, 3, 9);
    QCOMPARE(DefaultSavePath(kProfileHdMp4, now, saveDir), saveDir + "51439.mp4");
    QCOMPARE(DefaultSavePath(kProfileAvi, now, saveDir), saveDir + "51439.avi");
    QCOMPARE(DefaultSavePath(kProfileMp3, at(1, 15, 9, 59, 0), saveDir), saveDir + "159590.mp3");
  }

  void defaultSavePathNeverNamesAnExistingFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString saveDir = dir.path() + QLatin1Char('/');
    // 1 at 14:03:09 and 11 at 4:03:09 both give 11439: the second must not
    // replace the file of the first.
    auto touch = [](const QString &path) {
      // QVERIFY inside the lambda returns only from the lambda. A failed open is recorded, but the
      // slot goes on.
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("kept");
    };
    const QString first = DefaultSavePath(kProfileMp3, at(3, 1, 14, 3, 9), saveDir);
    QCOMPARE(first, saveDir + "11439.mp3");
    touch(first);
    const QString second = DefaultSavePath(kProfileMp3, at(3, 11, 4, 3, 9), saveDir);
    // A taken name gets "_2", then "_3", inserted before the extension.
    QCOMPARE(second, saveDir + "11439_2.mp3");
    touch(second);
    QCOMPARE(DefaultSavePath(kProfileMp3, at(3, 11, 4, 3, 9), saveDir), saveDir + "11439_3.mp3");
    // Another extension is another name.
    QCOMPARE(DefaultSavePath(kProfileWmv, at(3, 11, 4, 3, 9), saveDir), saveDir + "11439.wmv");
    // Names held by queued tasks count as taken too.
    QCOMPARE(DefaultSavePath(kProfileWmv, at(3, 11, 4, 3, 9), saveDir,
                             {saveDir + "11439.wmv", saveDir + "11439_2.wmv"}),
             saveDir + "11439_3.wmv");
    // DefaultSavePath only picks a name, and the first file still holds what was written to it.
    QFile check(first);
    QVERIFY(check.open(QIODevice::ReadOnly));
    QCOMPARE(check.readAll(), QByteArray("kept"));
  }

  // The profile's extension is added unless the name already ends with it, ignoring case. A
  // different extension stays and gets the profile's extension after it.
  void applySaveExtension_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("expected");
    QTest::newRow("added") << "/m/clip" << 1 << "/m/clip.mp3";
    QTest::newRow("other case kept") << "/m/clip.MP3" << 1 << "/m/clip.MP3";
    QTest::newRow("other extension kept and added") << "/m/clip.wav" << 1 << "/m/clip.wav.mp3";
    QTest::newRow("avi") << "/m/film" << 6 << "/m/film.avi";
    QTest::newRow("short name") << "a" << 0 << "a.mp4";
  }
  void applySaveExtension() {
    QFETCH(QString, chosen);
    QFETCH(int, profile);
    QFETCH(QString, expected);
    QCOMPARE(ApplySaveExtension(chosen, profile), expected);
  }

  // FileNamePart returns the text after the last "/". DefaultIniLine quotes the rest, including
  // the trailing "/", and ends it with CRLF. With no separator, the quotes are empty.
  void fileNamePart_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("iniLine");
    QTest::newRow("full path") << "/home/u/Downloads/51439.mp4"
                               << "51439.mp4"
                               << "\"/home/u/Downloads/\"\r\n";
    QTest::newRow("no separator") << "clip.mp4"
                                  << "clip.mp4"
                                  << "\"\"\r\n";
    QTest::newRow("ends with separator") << "/home/u/"
                                         << ""
                                         << "\"/home/u/\"\r\n";
    QTest::newRow("empty") << ""
                           << ""
                           << "\"\"\r\n";
  }
  void fileNamePart() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, iniLine);
    QCOMPARE(FileNamePart(path), name);
    QCOMPARE(DefaultIniLine(path), iniLine);
  }

  void createDownloadTask() {
    const ConversionParameters p = parametersAfterSelecting(kProfileMp3);
    // The time 14:03:09 on March 5 with prefix "/tmp/q/" makes the temporary base equal kTemp,
    // which is why the shell comparison below holds.
    const CreatedTask created =
        CreateDownloadTask(kHost + "/watch?v=abc", kProfileMp3, p, "/home/u/Music/clip.mp3",
                           at(3, 5, 14, 3, 9), kAppDir, QStringLiteral("/tmp/q/"));
    const DownloadTask &task = created.task;
    QCOMPARE(task.filePath, QStringLiteral("/home/u/Music/clip.mp3"));
    // A new task starts as "Awaiting...", at "0%", with a zero time.
    QCOMPARE(task.status, QStringLiteral("Awaiting..."));
    QCOMPARE(task.progress, QStringLiteral("0%"));
    QCOMPARE(task.timeUsed, QStringLiteral("00:00:00"));
    QCOMPARE(task.type, QStringLiteral("mp3"));
    QCOMPARE(task.url, kHost + "/watch?v=abc");
    QCOMPARE(task.tempName, QStringLiteral("/tmp/q/3_5_14_3_9.mp4"));
    QCOMPARE(task.shell, BuildConversionCommand(kProfileMp3, p, kAppDir, kTemp));
    QCOMPARE(created.defaultIniLine, QStringLiteral("\"/home/u/Music/\"\r\n"));

    // With profile 0 the command is "None", and for the path "/m/a.b" the type comes out as "a.b".
    const CreatedTask plain =
        CreateDownloadTask(kHost + "/watch?v=abc", kProfileHdMp4, p, "/m/a.b", at(3, 5, 14, 3, 9),
                           kAppDir, QStringLiteral("/tmp/q/"));
    QCOMPARE(plain.task.type, QStringLiteral("a.b"));
    QCOMPARE(plain.task.shell, QStringLiteral("None"));
  }

  // Temporary names carry only second resolution and no collision suffix, so two tasks created in
  // the same second get the same name.
  void twoTasksInOneSecondShareTheirTemporaryName() {
    const ConversionParameters p = parametersAfterSelecting(0);
    const auto a = CreateDownloadTask("http://a", 0, p, "/m/1.mp4", at(3, 5, 14, 3, 9), kAppDir,
                                      QStringLiteral("/tmp/q/"));
    const auto b = CreateDownloadTask("http://b", 0, p, "/m/2.mp4", at(3, 5, 14, 3, 9), kAppDir,
                                      QStringLiteral("/tmp/q/"));
    QCOMPARE(a.task.tempName, b.task.tempName);
  }

  void writeDefaultIni() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The second write replaces the first line, so the file holds only the newest folder.
    QVERIFY(WriteDefaultIni(QStringLiteral("\"/old/\"\r\n"), dir.path()));
    QVERIFY(WriteDefaultIni(DefaultIniLine(QStringLiteral("/home/u/x.mp4")), dir.path()));
    QFile file(DefaultIniPath(dir.path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\"/home/u/\"\r\n"));
    // A folder that does not exist is not created, and the write reports failure.
    QVERIFY(!WriteDefaultIni(QStringLiteral("x"), dir.path() + "/missing/folder"));
  }

  // Rows show when the dialog opens: the text contains the domain in the same case, with more
  // after it, is at most 300 characters long, and differs from the text seen last. "exactly 300"
  // is 11 + 289 characters, and one more makes it fail.
  void clipboard_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("seen");
    QTest::addColumn<bool>("opens");
    const QString domain = QStringLiteral("video.test");
    QTest::newRow("address opens") << "http://www.video.test/watch?v=abc"
                                   << "" << true;
    QTest::newRow("without scheme opens") << "video.test/watch?v=abc"
                                          << "" << true;
    QTest::newRow("same text as before") << "http://www.video.test/watch?v=abc"
                                         << "http://www.video.test/watch?v=abc" << false;
    QTest::newRow("ends with the domain") << "http://www.video.test"
                                          << "" << false;
    QTest::newRow("capital letters") << "http://www.VIDEO.TEST/watch?v=abc"
                                     << "" << false;
    QTest::newRow("seven characters") << "video.t"
                                      << "" << false;
    QTest::newRow("exactly 300") << "video.test/" + QString(289, QLatin1Char('a')) << "" << true;
    QTest::newRow("301") << "video.test/" + QString(290, QLatin1Char('a')) << "" << false;
    QTest::newRow("unrelated") << "some other text on the clipboard"
                               << "" << false;
    QTest::newRow("empty") << ""
                           << "x" << false;
  }
  void clipboard() {
    QFETCH(QString, text);
    QFETCH(QString, seen);
    QFETCH(bool, opens);
    const ClipboardVerdict verdict = CheckClipboardText(text, seen, QStringLiteral("video.test"));
    QCOMPARE(verdict.openAddDialog, opens);
    // On opening, the seen text is cleared, and otherwise the current text is stored as seen. So
    // an unchanged clipboard is reported once only, and the "empty" row resets the seen text to
    // "".
    if (opens) {
      QCOMPARE(verdict.addressText, text);
      QVERIFY(verdict.seenText.isEmpty());
    } else {
      QCOMPARE(verdict.seenText, text);
    }
  }

  // Eight characters are enough when the domain is short, so the lower bound depends on the text,
  // not on a fixed minimum above eight.
  void clipboardShortDomainInEightCharacters() {
    QVERIFY(CheckClipboardText(QStringLiteral("ab.cd/xy"), QString(), QStringLiteral("ab.cd"))
                .openAddDialog);
  }

  void clipboardSameAddressCountsAgainAfterOpening() {
    const QString domain = QStringLiteral("video.test");
    const QString address = QStringLiteral("http://video.test/watch?v=abc");
    ClipboardVerdict first = CheckClipboardText(address, QString(), domain);
    QVERIFY(first.openAddDialog);
    // The dialog empties the clipboard when it closes; a later copy of the
    // same address is noticed again.
    ClipboardVerdict empty = CheckClipboardText(QString(), first.seenText, domain);
    QVERIFY(!empty.openAddDialog);
    QVERIFY(CheckClipboardText(address, empty.seenText, domain).openAddDialog);
  }
};

QTEST_GUILESS_MAIN(TestIntake)
#include "tst_intake.moc"
