// Downloads one large stream from the local site through the whole pipeline
// (page, analysis, chunked transfer, placement) and with curl, alternating,
// then once with yt-dlp on the direct address; prints times, the ratio, the
// pipeline's peak memory and the longest time its event loop went without
// dispatching a timer.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "downloader/app/download_pipeline.h"
#include "downloader/app/pipeline_display.h"
#include "downloader/app/pipeline_parts.h"
#include "downloader/app/task_list.h"
#include "downloader/intake/download_task.h"
#include "tests/support/demo_site.h"

using namespace quillon;

namespace {

// Measures the longest time between two event deliveries while armed.
class TimedApplication final : public QCoreApplication {
 public:
  using QCoreApplication::QCoreApplication;
  // The gap runs from the end of the previous delivery, where the clock is restarted, to the start
  // of this one, so time spent inside a handler is not counted; with nested deliveries the clock
  // restarts as each one returns.
  bool notify(QObject *receiver, QEvent *event) override {
    if (m_armed) {
      const double gap = m_sinceLast.nsecsElapsed() / 1e6;
      if (gap > m_longestGap) m_longestGap = gap;
    }
    const bool result = QCoreApplication::notify(receiver, event);
    if (m_armed) m_sinceLast.restart();
    return result;
  }
  // Zeroes the record and starts the clock, so the first gap is measured from the moment of
  // arming; ThroughPipeline arms just before the task is appended.
  void arm() {
    m_longestGap = 0;
    m_sinceLast.start();
    m_armed = true;
  }
  // Returns the longest gap seen since the last arm(); the clock is left running and is restarted
  // by the next arm().
  double disarm() {
    m_armed = false;
    return m_longestGap;
  }

 private:
  bool m_armed = false;
  QElapsedTimer m_sinceLast;
  double m_longestGap = 0;
};

// Every display call does nothing except a task failure, which is printed to stderr, so the
// pipeline runs with no window.
class QuietDisplay final : public PipelineDisplay {
 public:
  void setProgressPanelVisible(bool) override {}
  void setProgressStripWidth(int) override {}
  void setDropZoneBusy(bool) override {}
  void setDropZoneLabel(const QString &) override {}
  void setDropZoneLabelVisible(bool) override {}
  void setSettingButtonVisible(bool) override {}
  void notifyTaskFailed(const FailedTaskNotice &notice) override {
    std::fprintf(stderr, "task failed: %s\n", qPrintable(notice.reason));
  }
  void playCompletionSound() override {}
  void openFolder(const QString &) override {}
  void repaintMainWindow() override {}
};

// Peak resident memory of this process in MB, since the last reset.
double PeakMegabytes() {
  // VmHWM is given in kB, so "VmHWM:   262144 kB" yields 256 MB; -1 when the file cannot be read
  // or has no such line.
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  }
  return -1;
}

// On Linux, writing "5" to clear_refs resets the peak resident mark to the current resident size,
// so each round's peak is its own; if the file cannot be opened, the peak since process start
// carries over.
void ResetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

// Filled in full only by ThroughPipeline; ThroughProgram sets only seconds and ok, leaving the
// rest at zero.
struct Run {
  double seconds = 0;
  double peakMb = 0;
  double longestGapMs = 0;       // between two ticks of a 1 ms timer
  double longestDispatchMs = 0;  // between two event deliveries
  bool ok = false;
};

// Builds a fresh pipeline and task list for each round and runs a nested event loop until
// taskEnded; the round counts as ok only when the task ends done and the file has exactly the
// expected size.
Run ThroughPipeline(const test::DemoSite &site, const QString &folder, qint64 size) {
  TaskList tasks;
  PipelineParts parts;
  QuietDisplay display;
  DownloadPipeline pipeline(tasks, parts.wb, parts.Inet1, parts.ffmpegDOS, display);
  pipeline.setOpenFolderAfterDownload(false);
  const QString destination = folder + QStringLiteral("/pipeline.mp4");
  CreatedTask created =
      CreateDownloadTask(site.watchUrl(QStringLiteral("big-1")), 0, {}, destination,
                         QDateTime::currentDateTime(), folder, folder + QLatin1Char('/'));
  Run run;
  QEventLoop loop;
  // This is the only way out of the loop; there is no timeout, so a task that never ends hangs the
  // benchmark.
  QObject::connect(&pipeline, &DownloadPipeline::taskEnded, &loop, [&](const QString &, bool done) {
    run.ok = done;
    loop.quit();
  });
  // The event loop's responsiveness: a 1 ms timer, and the longest time
  // between two of its ticks.
  QElapsedTimer sinceTick;
  QElapsedTimer clock;
  QTimer ticker;
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const double gapMs = sinceTick.nsecsElapsed() / 1e6;
    if (gapMs > run.longestGapMs) {
      run.longestGapMs = gapMs;
      if (qEnvironmentVariableIsSet("BENCH_GAPS"))
        std::fprintf(stderr, "gap %.1f ms ending at %.3f s\n", gapMs, clock.nsecsElapsed() / 1e9);
    }
    sinceTick.restart();
  });
  // The peak reset, the clocks, the ticker and arming all come before the task is queued, so
  // set-up cost is excluded while the whole transfer is inside the measured span.
  ResetPeak();
  clock.start();
  sinceTick.start();
  ticker.start();
  // Valid only because main() constructs the application as a TimedApplication.
  auto *application = static_cast<TimedApplication *>(QCoreApplication::instance());
  application->arm();
  tasks.append(created.task);
  pipeline.setTxtURL(created.task.url);
  pipeline.EnableTimer1();
  loop.exec();
  // Disarmed as soon as the loop returns, so the wall time and the file check below add nothing to
  // the dispatch gaps.
  run.longestDispatchMs = application->disarm();
  run.seconds = clock.nsecsElapsed() / 1e9;
  ticker.stop();
  run.peakMb = PeakMegabytes();
  run.ok = run.ok && QFileInfo(destination).size() == size;
  // Removing the output lets each round write a new file instead of growing the temporary folder.
  QFile::remove(destination);
  return run;
}

// Output is forwarded to this process; the run is ok only if it ends within 600000 ms (ten
// minutes), exits with code 0 and leaves a file of exactly the expected size.
Run ThroughProgram(const QString &program, const QStringList &arguments, const QString &output,
                   qint64 size) {
  Run run;
  QProcess process;
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  QElapsedTimer clock;
  clock.start();
  process.start(program, arguments);
  run.ok = process.waitForFinished(600000) && process.exitCode() == 0;
  run.seconds = clock.nsecsElapsed() / 1e9;
  run.ok = run.ok && QFileInfo(output).size() == size;
  QFile::remove(output);
  return run;
}

// For an even count this takes the upper middle value: {3, 1, 2, 4} sorts to {1, 2, 3, 4} and
// gives 3; an empty list gives 0.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char **argv) {
  TimedApplication app(argc, argv);
  const QStringList args = app.arguments();
  const int rounds = args.size() > 1 ? args.at(1).toInt() : 3;
  const qint64 megabytes = args.size() > 2 ? args.at(2).toLongLong() : 256;
  // The default of 256 MB gives 268435456 bytes; this value is handed to the demo site as
  // --big-size, and every size check compares against it.
  const qint64 size = megabytes * 1024 * 1024;

  QTemporaryDir folder;
  test::DemoSite site({QStringLiteral("--big-size"), QString::number(size)});
  if (!folder.isValid() || !site.start()) {
    std::fprintf(stderr, "could not start: %s\n", qPrintable(site.errorString()));
    return 1;
  }
  // The direct address of itag 18, used by curl and yt-dlp; the pipeline instead starts from the
  // watch page and finds the stream itself.
  const QString stream = site.streamUrl(QStringLiteral("big-1"), QStringLiteral("18"));
  std::printf("stream: %lld MB from %s, %d rounds, alternating\n", megabytes,
              qPrintable(site.host()), rounds);

  std::vector<double> pipelineTimes, curlTimes;
  double peak = 0, gap = 0, dispatch = 0;
  // Each round runs curl first and then the pipeline.
  for (int round = 1; round <= rounds; ++round) {
    const Run curl = ThroughProgram(
        QStringLiteral("curl"),
        {QStringLiteral("-s"), QStringLiteral("-o"), folder.filePath("curl.bin"), stream},
        folder.filePath("curl.bin"), size);
    const Run ours = ThroughPipeline(site, folder.path(), size);
    std::printf(
        "round %d: curl %.3f s%s, pipeline %.3f s%s (peak %.1f MB, longest gap between event "
        "dispatches %.1f ms, between 1 ms timer ticks %.1f ms)\n",
        round, curl.seconds, curl.ok ? "" : " FAILED", ours.seconds, ours.ok ? "" : " FAILED",
        ours.peakMb, ours.longestDispatchMs, ours.longestGapMs);
    curlTimes.push_back(curl.seconds);
    pipelineTimes.push_back(ours.seconds);
    // The reported peak and gaps are the worst values over all rounds, not medians.
    peak = std::max(peak, ours.peakMb);
    gap = std::max(gap, ours.longestGapMs);
    dispatch = std::max(dispatch, ours.longestDispatchMs);
  }
  const double curlMedian = Median(curlTimes);
  const double pipelineMedian = Median(pipelineTimes);
  // Throughput is megabytes over the median seconds, e.g. 256 MB in 0.5 s is 512 MB/s; a ratio
  // above 1 means the pipeline is slower than curl.
  std::printf("median: curl %.3f s (%.0f MB/s), pipeline %.3f s (%.0f MB/s), ratio %.2f\n",
              curlMedian, megabytes / curlMedian, pipelineMedian, megabytes / pipelineMedian,
              pipelineMedian / curlMedian);
  std::printf(
      "pipeline peak memory %.1f MB, longest gap between event dispatches %.1f ms, between "
      "1 ms timer ticks %.1f ms\n",
      peak, dispatch, gap);

  // Run once, only when yt-dlp is on the PATH; --no-part makes it write straight to out, so the
  // size check sees the final file.
  if (!QStandardPaths::findExecutable(QStringLiteral("yt-dlp")).isEmpty()) {
    const QString out = folder.filePath("ytdlp.mp4");
    const Run ytdlp =
        ThroughProgram(QStringLiteral("yt-dlp"),
                       {QStringLiteral("--quiet"), QStringLiteral("--no-part"),
                        QStringLiteral("--no-progress"), QStringLiteral("-o"), out, stream},
                       out, size);
    std::printf("yt-dlp on the direct address: %.3f s%s (%.0f MB/s)\n", ytdlp.seconds,
                ytdlp.ok ? "" : " FAILED", megabytes / ytdlp.seconds);
  } else {
    std::printf("yt-dlp: not installed\n");
  }
  return 0;
}
