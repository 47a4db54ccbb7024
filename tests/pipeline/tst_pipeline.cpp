// The download pipeline end to end: the real page view and transfer against
// the local video site, the real encoder front, no window.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "common/core/app_paths.h"
#include "downloader/app/download_pipeline.h"
#include "downloader/app/pipeline_parts.h"
#include "downloader/app/task_list.h"
#include "downloader/intake/download_task.h"
#include "downloader/intake/output_profiles.h"
#include "tests/pipeline/recording_display.h"
#include "tests/support/demo_site.h"

using namespace quillon;
using quillon::test::DemoSite;
using quillon::test::RecordingDisplay;

namespace {

constexpr int kLong = 90000;  // generous waits: the machine may be loaded
// Length in bytes of the large stream the demo site serves, passed to it as --big-size; the
// percentage test expects a saved file of exactly this size.
constexpr qint64 kBigSize = 3000000;

// Conversion settings handed to CreateDownloadTask for every task these tests create, so every
// converting profile runs with the same encoder parameters.
ConversionParameters SmallParameters() {
  ConversionParameters p;
  p.vbr = "256";
  p.size = "320x240";
  p.fps = "25.0";
  p.ab = "64";
  p.ar = "44100";
  p.ac = "Stereo";
  p.acSelected = 1;
  return p;
}

// True when the folder holds no files, hidden ones included; subfolders are not counted because
// only QDir::Files entries are listed. Used to check that temporary files were cleaned up.
bool FolderIsEmpty(const QString &folder) {
  return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
}

// Returns the whole file, or an empty array when it cannot be opened, so a missing file compares
// unequal to any non-empty expected content.
QByteArray ReadAll(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// One pipeline with its parts, a recording display, and the trail of every
// status each task showed (by its file path).
struct Rig {
  // The pipeline works over the rig's own task list, parts and display; those members are declared
  // before pipeline, so they exist when it is built and, members being destroyed in reverse order,
  // outlive it.
  explicit Rig(const QString &tempDir) : tempDir(tempDir) {
    pipeline =
        std::make_unique<DownloadPipeline>(tasks, parts.wb, parts.Inet1, parts.ffmpegDOS, display);
    DownloadPipeline::Options options;
    // A short retry pause and stall timeout let the retry and stall cases finish well inside the
    // test waits.
    options.retryPauseMs = 50;
    options.stallTimeoutMs = 1500;
    pipeline->setOptions(options);
    // Turned off so finished tasks ask the display to open no folders; one test turns it back on.
    pipeline->setOpenFolderAfterDownload(false);
    // Records every status and progress change per file path. The model row is zero-based while
    // TaskList::task takes one-based rows, hence the +1; a change for a row that no longer holds a
    // task gives no task and is ignored.
    QObject::connect(&tasks, &TaskList::dataChanged, [this](const QModelIndex &from) {
      const int row = from.row() + 1;
      const std::optional<DownloadTask> task = tasks.task(row);
      if (!task) return;
      if (from.column() == TaskList::kStatus) {
        QStringList &trail = statuses[task->filePath];
        // Consecutive repeats are collapsed, so a trail lists each distinct status in the order
        // shown; the progress list keeps every change.
        if (trail.isEmpty() || trail.last() != task->status) trail.append(task->status);
      } else if (from.column() == TaskList::kProgress) {
        progress[task->filePath].append(task->progress);
      }
    });
    // Ended paths and their done flags go into parallel lists, in the order the tasks ended.
    QObject::connect(pipeline.get(), &DownloadPipeline::taskEnded,
                     [this](const QString &path, bool done) {
                       ended.append(path);
                       endedDone.append(done);
                     });
  }

  // What the Add dialog does: append the task, set txtURL, turn Timer1 on.
  DownloadTask add(const QString &url, int profile, const QString &destination,
                   int secondOffset = 0) {
    // serial keeps growing across every rig in the process, so each task gets a creation time 7 s
    // after the previous one: the first call adds 7 s to the base time, the second 14 s, plus any
    // secondOffset.
    static int serial = 0;
    const QDateTime now =
        QDateTime(QDate(2026, 3, 5), QTime(14, 3, 9)).addSecs(secondOffset + 7 * (++serial));
    CreatedTask created = CreateDownloadTask(url, profile, SmallParameters(), destination, now,
                                             QStringLiteral(QUILLON_BUILD_APPDIR), tempDir);
    tasks.append(created.task);
    // The starting status goes into the trail directly, so every trail begins with the status the
    // task was created with.
    statuses[created.task.filePath].append(created.task.status);
    pipeline->setTxtURL(url);
    pipeline->EnableTimer1();
    return created.task;
  }
  // Same as add for a task the caller built itself, such as one whose shell line has been
  // rewritten.
  void append(const DownloadTask &task) {
    tasks.append(task);
    statuses[task.filePath].append(task.status);
    pipeline->setTxtURL(task.url);
    pipeline->EnableTimer1();
  }

  QString tempDir;
  TaskList tasks;
  PipelineParts parts;
  RecordingDisplay display;
  std::unique_ptr<DownloadPipeline> pipeline;
  // Status trail per task file path, consecutive duplicates removed.
  QMap<QString, QStringList> statuses;
  // Every progress text shown, per task file path.
  QMap<QString, QStringList> progress;
  // Paths reported by taskEnded in order; endedDone holds the matching done flags at the same
  // indices.
  QStringList ended;
  QList<bool> endedDone;
};

// Each test builds its own Rig over one shared demo site, with fresh temporary and save folders
// under one temporary root.
class TestPipeline : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The site is started once for the whole run and its environment exported, so every test talks
    // to the same site and its request log builds up across tests.
    QVERIFY2(m_site.start(), qPrintable(m_site.errorString()));
    m_site.exportSiteEnvironment();
    QVERIFY(m_root.isValid());
    // The conversion cases run the encoder from the build app folder, so it must be there before
    // any test starts.
    QVERIFY(QFileInfo::exists(QStringLiteral(QUILLON_BUILD_APPDIR "/data/coder")));
  }

  void init() {
    // n counts every run, each data row included, so each run gets its own numbered folders and
    // files left by one cannot affect the next. Both paths end in a slash, so a file name appended
    // to them forms a full path.
    static int n = 0;
    ++n;
    m_temp = m_root.filePath(QStringLiteral("tmp%1/").arg(n));
    m_save = m_root.filePath(QStringLiteral("save%1/").arg(n));
    QVERIFY(QDir().mkpath(m_temp));
    QVERIFY(QDir().mkpath(m_save));
    qputenv("QUILLON_TEMP_DIR", m_temp.toUtf8());
    qputenv("QUILLON_SAVE_DIR", m_save.toUtf8());
  }

  // One direct and two converting profiles run one after another; they must end in the order they
  // were added.
  void threeTasksFinishInOrderWithTheirFiles() {
    Rig rig(m_temp);
    const QString mp4 = m_save + "clip.mp4";
    const QString mp3 = m_save + "clip.mp3";
    const QString avi = m_save + "clip.AVI";
    rig.add(m_site.watchUrl("demo0001"), kProfileHdMp4, mp4);
    rig.add(m_site.watchUrl("demo0002"), kProfileMp3, mp3);
    rig.add(m_site.watchUrl("demo0003"), kProfileAvi, avi);
    QCOMPARE(rig.tasks.count(), 3);
    // Only row 1 has left "Awaiting...".
    QVERIFY(rig.tasks.status(1)->startsWith("Analysing HD Video URL"));
    QCOMPARE(*rig.tasks.status(2), QString(kStatusAwaiting));
    QCOMPARE(*rig.tasks.status(3), QString(kStatusAwaiting));

    // Tasks leave the list as they end, so a count of zero means all three have ended.
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.ended, (QStringList{mp4, mp3, avi}));
    QCOMPARE(rig.endedDone, (QList<bool>{true, true, true}));
    QVERIFY(rig.display.failures.isEmpty());
    // One sound per successful task.
    QCOMPARE(rig.display.sounds, 3);

    // The right files at their destinations.
    QCOMPARE(ReadAll(mp4), m_site.media("18"));
    const QByteArray mp3Data = ReadAll(mp3);
    QVERIFY(mp3Data.size() > 1000);
    QVERIFY(mp3Data.startsWith("ID3") || quint8(mp3Data.at(0)) == 0xFF);
    const QByteArray aviData = ReadAll(avi);
    QVERIFY(aviData.size() > 1000);
    // The AVI profile's line has the encoder write an MPEG program stream.
    QVERIFY(aviData.startsWith(QByteArray::fromHex("000001ba")));
    // No temporary file is left behind, and no partial-download file remains beside the
    // destination.
    QVERIFY2(FolderIsEmpty(m_temp), qPrintable(QDir(m_temp).entryList().join(",")));
    QVERIFY(!QFileInfo::exists(mp4 + ".quillon-part"));

    // Each status passed through the texts of the task list.
    auto analysingThenDownloading = [](const QStringList &trail) -> int {
      int i = 0;
      if (trail.value(i++) != kStatusAwaiting) return 0;
      if (trail.value(i++) != kStatusAnalysingHd) return 0;
      while (trail.value(i).startsWith(QString(kStatusAnalysingHd) + " ")) ++i;
      return trail.value(i) == kStatusDownloading ? i + 1 : 0;
    };
    const QStringList mp4Trail = rig.statuses[mp4];
    int at = analysingThenDownloading(mp4Trail);
    QVERIFY2(at > 0, qPrintable(mp4Trail.join(" | ")));
    // The direct profile goes straight from Downloading to Done; the converting profiles also pass
    // through Converting and Moving.
    QCOMPARE(mp4Trail.mid(at), QStringList{kStatusDone});
    for (const QString &path : {mp3, avi}) {
      const QStringList trail = rig.statuses[path];
      at = analysingThenDownloading(trail);
      QVERIFY2(at > 0, qPrintable(trail.join(" | ")));
      QCOMPARE(trail.mid(at), (QStringList{kStatusConverting, kStatusMoving, kStatusDone}));
    }
    // Download percentages end at 100%, conversion percentages are whole.
    QCOMPARE(rig.progress[mp4].last(), QStringLiteral("100%"));
    // The last MP3 entry may be a conversion percentage rather than a download one, so only the
    // presence of 100% is checked.
    QVERIFY(rig.progress[mp3].contains(QStringLiteral("100%")));

    // Idle again: clocks off, displays back, scheduler waiting for a row.
    QVERIFY(!rig.pipeline->Timer2Enabled());
    QCOMPARE(rig.pipeline->TaskSeconds(), 0);
    QCOMPARE(rig.pipeline->EncodeDuration(), 0);
    QCOMPARE(rig.pipeline->ActiveTask(), 1);
    QCOMPARE(rig.pipeline->FormatSuffix(), QStringLiteral("&fmt="));
    // The strip was at full width at some point and is back to width 1; the label likewise once
    // showed <-> and is back at 0%, hidden.
    QCOMPARE(rig.display.stripWidth, 1);
    QVERIFY(rig.display.stripWidths.contains(kProgressStripFullWidth));
    QVERIFY(!rig.display.panelVisible);
    QVERIFY(rig.display.settingVisible);
    QVERIFY(!rig.display.dropZoneBusy);
    QVERIFY(rig.display.dropZoneShown);
    QCOMPARE(rig.display.label, QStringLiteral("0%"));
    QVERIFY(rig.display.labels.contains(QStringLiteral("<->")));
    QVERIFY(!rig.display.labelVisible);
    // One stream request per task, each the preferred itag 18.
    const QJsonArray streams = m_site.requests("/videoplayback");
    int ours = 0;
    for (const QJsonValue &request : streams) {
      const QString id = request.toObject().value("v").toString();
      // The request log is shared by every test, so only the stream requests for the ids this test
      // used are counted.
      if (!id.startsWith("demo000")) continue;
      ++ours;
      QCOMPARE(request.toObject().value("itag").toString(), QStringLiteral("18"));
    }
    QCOMPARE(ours, 3);
  }

  // The progress column shows, chunk by chunk, the percentage texts of the
  // progress holder, each text once, ending at 100%.
  void downloadPercentagesFollowEveryChunk_data() {
    // Two lengths: the demo stream itself and the large stream whose size comes from kBigSize.
    QTest::addColumn<QString>("id");
    QTest::addColumn<qint64>("length");
    QTest::newRow("demo stream") << "demo-pct" << qint64(m_site.media("18").size());
    QTest::newRow("three megabytes") << "big-pct" << kBigSize;
  }
  void downloadPercentagesFollowEveryChunk() {
    QFETCH(QString, id);
    QFETCH(qint64, length);
    Rig rig(m_temp);
    const DownloadTask task = rig.add(m_site.watchUrl(id), kProfileHdMp4, m_save + "pct.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(QFileInfo(task.filePath).size(), length);
    DownloadProgress holder;
    holder.max = float(length);
    QStringList expected;
    // Replays the expected progress with the same holder: one advance per chunk of kChunkSize, the
    // last shorter chunk included since the loop runs while bytes are left, so a length of L gives
    // ceil(L / kChunkSize) advances; repeated texts are dropped because the column shows each text
    // once.
    for (qint64 left = length; left > 0; left -= kChunkSize) {
      holder.advance();
      const QString text = holder.percentText();
      if (expected.isEmpty() || expected.last() != text) expected.append(text);
    }
    // An exact match, so any skipped, repeated or extra percentage fails the test.
    QCOMPARE(rig.progress[task.filePath], expected);
    QCOMPARE(expected.last(), QStringLiteral("100%"));
  }

  void aMissingTemporaryFolderIsMadeAgain() {
    // The rig is given a temporary folder that does not exist yet; the pipeline has to create it
    // when the task needs it.
    const QString gone = m_temp + "gone/";
    Rig rig(gone);
    const DownloadTask task =
        rig.add(m_site.watchUrl("demo-gone"), kProfileHdMp4, m_save + "m.mp4");
    // Still absent right after the task is added, so the folder is not created when the pipeline
    // is built or the task appended.
    QVERIFY(!QFileInfo::exists(gone));
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.endedDone, QList<bool>{true});
    QCOMPARE(ReadAll(task.filePath), m_site.media("18"));
    // The recreated folder grants read permission to neither group nor others.
    QCOMPARE(QFile(gone).permissions() & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
  }

  void openFolderAfterDownloadOpensTheDestinationFolder() {
    Rig rig(m_temp);
    rig.pipeline->setOpenFolderAfterDownload(true);
    rig.add(m_site.watchUrl("demo0001"), kProfileHdMp4, m_save + "open.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    // Exactly one folder was opened for the one finished task: the save folder, trailing slash
    // included.
    QCOMPARE(rig.display.folders, QStringList{m_save});
  }

  // Row 2 is removed while row 1 is downloading; the rows below move up in every parallel column,
  // and the removed task is never fetched.
  void removingRow2DuringADownloadKeepsTheListInStep() {
    Rig rig(m_temp);
    const DownloadTask first = rig.add(m_site.watchUrl("slow-r2"), kProfileHdMp4, m_save + "a.mp4");
    const DownloadTask second =
        rig.add(m_site.watchUrl("removed-r2"), kProfileMp3, m_save + "b.mp3");
    const DownloadTask third =
        rig.add(m_site.watchUrl("demo0003"), kProfileHdMp4, m_save + "c.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(*rig.tasks.status(1), QString(kStatusDownloading), kLong);
    rig.pipeline->RemoveTask(2);
    QCOMPARE(rig.tasks.count(), 2);
    // lstTempName and lstShell take zero-based indices while text takes one-based rows, so index 1
    // and row 2 both point to the third task, now in second place.
    QCOMPARE(*rig.tasks.lstTempName(1), third.tempName);
    QCOMPARE(*rig.tasks.lstShell(1), third.shell);
    QCOMPARE(*rig.tasks.text(2, TaskList::kFilePath), third.filePath);
    // The download of row 1 went on.
    QCOMPARE(*rig.tasks.status(1), QString(kStatusDownloading));
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.ended, (QStringList{first.filePath, third.filePath}));
    QVERIFY(QFileInfo(first.filePath).size() > 0);
    QVERIFY(QFileInfo(third.filePath).size() > 0);
    // The removed task left no file at its destination.
    QVERIFY(!QFileInfo::exists(second.filePath));
    bool askedForRemoved = false;
    for (const QJsonValue &request : m_site.requests("/watch")) {
      askedForRemoved |= request.toObject().value("v").toString() == "removed-r2";
    }
    // No watch page was requested for the removed id, so its analysis never started.
    QVERIFY(!askedForRemoved);
  }

  void removingRow1EndsItQuietly_data() {
    // Row 1 is removed at three stages: while its page analysis hangs, while its body has stalled
    // after some progress, and after its stream request was sent but never answered.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("statusStart");
    QTest::newRow("while analysing") << "hang-q" << QString(kStatusAnalysingHd);
    QTest::newRow("while downloading") << "stall-q" << QString(kStatusDownloading);
    QTest::newRow("while the stream does not answer")
        << "noanswer-q" << QString(kStatusDownloading);
  }
  void removingRow1EndsItQuietly() {
    QFETCH(QString, id);
    QFETCH(QString, statusStart);
    Rig rig(m_temp);
    const DownloadTask removed = rig.add(m_site.watchUrl(id), kProfileMp3, m_save + "q.mp3");
    const DownloadTask next = rig.add(m_site.watchUrl("demo0001"), kProfileHdMp4, m_save + "n.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(rig.tasks.status(1)->startsWith(statusStart), kLong);
    // For the stall case, wait until some progress has shown so the removal comes in the middle of
    // the body.
    if (id.startsWith("stall")) {
      QTRY_VERIFY_WITH_TIMEOUT(rig.progress[removed.filePath].size() > 0, kLong);
    }
    // For the no-answer case, wait until the site has logged the stream request for this id.
    if (id.startsWith("noanswer")) {
      auto asked = [&] {
        for (const QJsonValue &request : m_site.requests("/videoplayback"))
          if (request.toObject().value("v").toString() == id) return true;
        return false;
      };
      QTRY_VERIFY_WITH_TIMEOUT(asked(), kLong);
    }
    rig.pipeline->RemoveTask(1);
    // Gone at once; the next task is started.
    QVERIFY(rig.tasks.count() == 0 || *rig.tasks.text(1, TaskList::kFilePath) == next.filePath);
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.ended, (QStringList{removed.filePath, next.filePath}));
    // The removed task ends with done false yet brings no failure notice and no sound; the single
    // sound is the next task's.
    QCOMPARE(rig.endedDone, (QList<bool>{false, true}));
    QVERIFY(rig.display.failures.isEmpty());
    QCOMPARE(rig.display.sounds, 1);
    // It never reached conversion, and nothing was saved at its destination.
    QVERIFY(!rig.statuses[removed.filePath].contains(kStatusConverting));
    QVERIFY(!QFileInfo::exists(removed.filePath));
    QVERIFY(QFileInfo(next.filePath).size() > 0);
    QVERIFY(FolderIsEmpty(m_temp));
  }

  void failedTransfersAreRetriedThenEndAsFailed_data() {
    // streamRequests is the expected number of attempts and reason a text the failure notice must
    // contain, where an empty text matches any reason. The flaky row fails twice and succeeds on
    // its third attempt.
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("streamRequests");
    QTest::addColumn<QString>("reason");
    QTest::newRow("error status") << "status500-f" << false << 3 << "500";
    QTest::newRow("no length") << "nolength-f" << false << 3 << "no length";
    QTest::newRow("length 0") << "zerolength-f" << false << 3 << "empty";
    QTest::newRow("cut mid-body") << "cut-f" << false << 3 << "";
    QTest::newRow("body stops arriving") << "stall-f" << false << 3 << "sent nothing";
    QTest::newRow("stream never answers") << "noanswer-f" << false << 3 << "sent nothing";
    QTest::newRow("fails twice, then works") << "flaky500-f" << true << 3 << "";
  }
  void failedTransfersAreRetriedThenEndAsFailed() {
    QFETCH(QString, id);
    QFETCH(bool, done);
    QFETCH(int, streamRequests);
    QFETCH(QString, reason);
    Rig rig(m_temp);
    const DownloadTask faulty = rig.add(m_site.watchUrl(id), kProfileHdMp4, m_save + "f.mp4");
    const DownloadTask next = rig.add(m_site.watchUrl("demo0002"), kProfileHdMp4, m_save + "g.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.ended, (QStringList{faulty.filePath, next.filePath}));
    QCOMPARE(rig.endedDone, (QList<bool>{done, true}));
    int requests = 0;
    for (const QJsonValue &request : m_site.requests("/videoplayback")) {
      // A bool adds as 0 or 1, so this counts the stream requests for this id.
      requests += request.toObject().value("v").toString() == id;
    }
    // Three attempts; the HTTP stack may resend a request once on its own
    // when the server has closed a connection, so allow for that.
    QVERIFY2(requests >= streamRequests && requests <= 2 * streamRequests,
             qPrintable(QString::number(requests)));
    // Each attempt went back through "Awaiting..." and a fresh analysis.
    QCOMPARE(rig.statuses[faulty.filePath].count(kStatusAwaiting), 3);
    if (done) {
      QCOMPARE(ReadAll(faulty.filePath), m_site.media("18"));
      QVERIFY(rig.display.failures.isEmpty());
    } else {
      // Told once; no error page or broken body saved as the video.
      QCOMPARE(rig.display.failures.size(), 1);
      QCOMPARE(rig.display.failures[0].filePath, faulty.filePath);
      QCOMPARE(rig.display.failures[0].url, faulty.url);
      QVERIFY2(rig.display.failures[0].reason.contains(reason),
               qPrintable(rig.display.failures[0].reason));
      // An empty keptFile means no part of the failed download was kept.
      QVERIFY(rig.display.failures[0].keptFile.isEmpty());
      QVERIFY(!QFileInfo::exists(faulty.filePath));
      QCOMPARE(rig.statuses[faulty.filePath].last(), QString(DownloadPipeline::kStatusFailed));
      QVERIFY(!rig.statuses[faulty.filePath].contains(kStatusDone));
    }
    QCOMPARE(ReadAll(next.filePath), m_site.media("18"));
    QVERIFY(FolderIsEmpty(m_temp));
  }

  void pagesWithoutAStreamStayAnalysing_data() {
    // Pages that give no usable stream: the task stays analysing at 0% with its clock running
    // until it is removed.
    QTest::addColumn<QString>("id");
    QTest::newRow("no map") << "nomap-p";
    QTest::newRow("unknown itags") << "unknownitag-p";
    QTest::newRow("https addresses") << "https-p";
    QTest::newRow("small page encoded once") << "small-p";
  }
  void pagesWithoutAStreamStayAnalysing() {
    QFETCH(QString, id);
    Rig rig(m_temp);
    rig.add(m_site.watchUrl(id), kProfileHdMp4, m_save + "p.mp4");
    // The completed page leaves the percentage at 0.
    QTRY_COMPARE_WITH_TIMEOUT(*rig.tasks.status(1), QStringLiteral("Analysing HD Video URL 0%"),
                              kLong);
    // The time-used column leaving zero shows that Timer2 keeps counting for the stuck task.
    QTRY_VERIFY_WITH_TIMEOUT(rig.tasks.text(1, TaskList::kTimeUsed) != "00:00:00", kLong);
    QVERIFY(rig.pipeline->Timer2Enabled());
    QVERIFY(!rig.pipeline->StreamFound());
    // No stream request was ever made for this id.
    for (const QJsonValue &request : m_site.requests("/videoplayback")) {
      QVERIFY(request.toObject().value("v").toString() != id);
    }
    rig.pipeline->RemoveTask(1);
    QCOMPARE(rig.tasks.count(), 0);
    QVERIFY(rig.display.failures.isEmpty());
    // Removing the stuck task turns Timer2 off.
    QVERIFY(!rig.pipeline->Timer2Enabled());
  }

  void streamsFoundOnOddPagesAreFetched_data() {
    // Odd pages that still give a stream; itag names the media the saved file must equal, and for
    // the only22 page the later of its two itag-22 entries must be the one fetched.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("itag");
    QTest::newRow("small page encoded twice") << "smalldouble-o"
                                              << "18";
    QTest::newRow("page that never finishes") << "neverends-o"
                                              << "18";
    QTest::newRow("later of two itag-22 entries") << "only22-o"
                                                  << "22";
  }
  void streamsFoundOnOddPagesAreFetched() {
    QFETCH(QString, id);
    QFETCH(QString, itag);
    Rig rig(m_temp);
    const DownloadTask task = rig.add(m_site.watchUrl(id), kProfileHdMp4, m_save + "o.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.endedDone, QList<bool>{true});
    QCOMPARE(ReadAll(task.filePath), m_site.media(itag));
    QString path;
    // Keeps the path of the last stream request logged for this id.
    for (const QJsonValue &request : m_site.requests("/videoplayback")) {
      if (request.toObject().value("v").toString() == id)
        path = request.toObject().value("path").toString();
    }
    QVERIFY(path.contains("itag=" + itag));
    if (id.startsWith("only22")) QVERIFY(path.contains("variant=late"));
  }

  // Each row rewrites the conversion line or the destination of an MP3 task so that conversion or
  // placement fails, while the downloaded stream must survive under the kept name.
  void conversionAndPlacementFailuresKeepTheStream_data() {
    QTest::addColumn<QString>("shell");  // "%T" stands for TempBaseName, "%C" for the coder
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("kept");  // file name next to the destination; "TEMP/": in m_temp
    QTest::addColumn<QString>("reason");
    QTest::newRow("encoder cannot start") << "/nonexistent/coder -i %T.mp4 -y %T.mp3"
                                          << "e1.mp3"
                                          << "e1.mp4"
                                          << "started";
    QTest::newRow("encoder fails") << "%C -i %T.mp4 -y -acodec nosuchcodec %T.mp3"
                                   << "e2.mp3"
                                   << "e2.mp4"
                                   << "";
    QTest::newRow("encoder writes nothing") << "/bin/true %T.mp3"
                                            << "e3.mp3"
                                            << "e3.mp4"
                                            << "no output";
    // taken.mp4 already exists, so the stream is kept as taken (2).mp4 and the existing file stays
    // untouched.
    QTest::newRow("kept name taken") << "/bin/true %T.mp3"
                                     << "taken.mp3"
                                     << "taken (2).mp4"
                                     << "no output";
    // The destination folder does not exist, so the stream stays in the temporary folder.
    QTest::newRow("copy into a missing folder") << "None"
                                                << "missing/e4.mp4"
                                                << "TEMP/e4.mp4"
                                                << "does not exist";
    QTest::newRow("AVI destination without conversion") << "None"
                                                        << "e5.avi"
                                                        << "e5.mp4"
                                                        << "no file";
  }
  void conversionAndPlacementFailuresKeepTheStream() {
    QFETCH(QString, shell);
    QFETCH(QString, destination);
    QFETCH(QString, kept);
    QFETCH(QString, reason);
    Rig rig(m_temp);
    // Written for every row so the kept-name row finds taken.mp4 occupied; the other rows never
    // touch it.
    QFile taken(m_save + "taken.mp4");
    QVERIFY(taken.open(QIODevice::WriteOnly));
    taken.write("not to be replaced");
    taken.close();

    CreatedTask created = CreateDownloadTask(
        m_site.watchUrl("demo0001"), kProfileMp3, SmallParameters(), m_save + destination,
        QDateTime(QDate(2026, 4, 1), QTime(9, 0, 0)), QStringLiteral(QUILLON_BUILD_APPDIR), m_temp);
    DownloadTask task = created.task;
    // Dropping the last four characters of tempName removes an extension such as .mp4, leaving the
    // base the %T placeholder expands to; for example abc.mp4 gives abc.
    const QString base = task.tempName.chopped(4);
    task.shell = QString(shell)
                     .replace("%T", base)
                     .replace("%C", QStringLiteral(QUILLON_BUILD_APPDIR "/data/coder"));
    rig.append(task);
    // A normal second task shows the pipeline carries on after the failure.
    const DownloadTask next = rig.add(m_site.watchUrl("demo0002"), kProfileHdMp4, m_save + "x.mp4");
    QTRY_COMPARE_WITH_TIMEOUT(rig.tasks.count(), 0, kLong);
    QCOMPARE(rig.endedDone, (QList<bool>{false, true}));
    QCOMPARE(rig.display.failures.size(), 1);
    const FailedTaskNotice notice = rig.display.failures[0];
    QVERIFY2(notice.reason.contains(reason), qPrintable(notice.reason));
    QVERIFY(!rig.statuses[task.filePath].contains(kStatusDone));
    QVERIFY(!QFileInfo::exists(task.filePath));
    // The downloaded stream is kept whole, never deleted.
    const QString keptPath = kept.startsWith("TEMP/") ? m_temp + kept.mid(5) : m_save + kept;
    QCOMPARE(notice.keptFile, keptPath);
    QCOMPARE(ReadAll(keptPath), m_site.media("18"));
    QCOMPARE(ReadAll(m_save + "taken.mp4"), QByteArray("not to be replaced"));
    QCOMPARE(ReadAll(next.filePath), m_site.media("18"));
    // Skipped when the stream is kept in the temporary folder itself.
    if (!kept.startsWith("TEMP/"))
      QVERIFY2(FolderIsEmpty(m_temp), qPrintable(QDir(m_temp).entryList().join(",")));
    // In every row the stream no longer sits under its temporary name.
    QVERIFY(!QFileInfo::exists(task.tempName));
  }

  // The scheduler starts nothing while row 1 already shows Downloading: Timer1 turns off, the
  // waiting row stays waiting and Timer2 stays off.
  void schedulerWaitsWhileRow1Works() {
    Rig rig(m_temp);
    // Empty list: ticks change nothing and Timer1 stays on.
    QVERIFY(rig.pipeline->Timer1Enabled());
    QTest::qWait(50);
    QVERIFY(rig.pipeline->Timer1Enabled());
    // ActiveTask is 0 before any task has run; once a list has emptied it is 1, as the first test
    // checks.
    QCOMPARE(rig.pipeline->ActiveTask(), 0);
    DownloadTask busy;
    busy.filePath = m_save + "busy.mp4";
    busy.status = kStatusDownloading;
    busy.url = m_site.watchUrl("demo0001");
    busy.tempName = m_temp + "busy.mp4";
    busy.shell = kNoConversion;
    DownloadTask waiting = busy;
    waiting.filePath = m_save + "waiting.mp4";
    waiting.status = kStatusAwaiting;
    rig.tasks.append(busy);
    rig.tasks.append(waiting);
    // Rows appended straight to the list, not through add, so the scheduler is started by hand.
    rig.pipeline->EnableTimer1();
    QTRY_VERIFY(!rig.pipeline->Timer1Enabled());
    QCOMPARE(*rig.tasks.status(1), QString(kStatusDownloading));
    QCOMPARE(*rig.tasks.status(2), QString(kStatusAwaiting));
    QVERIFY(!rig.pipeline->Timer2Enabled());
    // The watch log is shared, so it passes when no watch page was ever requested or the last one
    // was not for busy.
    QVERIFY(m_site.requests("/watch").isEmpty() ||
            m_site.requests("/watch").last().toObject().value("v").toString() != "busy");
  }

 private:
  // --big-size sets the length of the large stream that the big-pct row downloads.
  DemoSite m_site{{QStringLiteral("--big-size"), QString::number(kBigSize)}};
  QTemporaryDir m_root;
  QString m_temp;
  QString m_save;
};

QTEST_GUILESS_MAIN(TestPipeline)
#include "tst_pipeline.moc"
