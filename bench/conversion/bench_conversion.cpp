// Converts one input of a minute (by default) into every format of both
// programs, once through the console runner and coder with the programs' own
// lines, once with plain ffmpeg given the same work in today's options,
// alternating which goes first, and prints for each format the median wall
// times and their ratio, the processor time of the whole conversion and the
// runner's own processor time while it waited.
//
// Usage: bench_conversion [rounds=3] [seconds=60]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "downloader/process/dos_outputs.h"
#include "tests/coder/conversion_lines.h"

extern char **environ;

using namespace quillon;

namespace {

struct Case {
  QString name;
  QString coderLine;       // the program's own line
  QStringList ffmpegArgs;  // the same work for plain ffmpeg
  QString output;          // where both write
};

struct Sample {
  double wallMs = 0;
  double cpuMs = 0;        // the conversion's processes
  double runnerCpuMs = 0;  // this process while it ran the line
};

double Ms(const timeval &t) {
  return t.tv_sec * 1000.0 + t.tv_usec / 1000.0;
}

struct CpuClock {
  rusage self{}, children{};
  void take() {
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
  }
  static double selfMs(const CpuClock &a, const CpuClock &b) {
    return Ms(b.self.ru_utime) + Ms(b.self.ru_stime) - Ms(a.self.ru_utime) - Ms(a.self.ru_stime);
  }
  static double childrenMs(const CpuClock &a, const CpuClock &b) {
    return Ms(b.children.ru_utime) + Ms(b.children.ru_stime) - Ms(a.children.ru_utime) -
           Ms(a.children.ru_stime);
  }
};

// Runs a program to its end with its output discarded; false when it failed.
bool RunQuietly(const QString &program, const QStringList &arguments) {
  std::vector<QByteArray> words{program.toLocal8Bit()};
  for (const QString &argument : arguments) words.push_back(argument.toLocal8Bit());
  std::vector<char *> argv;
  for (QByteArray &word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return !failed && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

Sample RunThroughRunner(const Case &c, bool *ok) {
  QFile::remove(c.output);
  DOSOutputs runner;
  CpuClock before, after;
  QElapsedTimer clock;
  before.take();
  clock.start();
  runner.ExecuteCommand(c.coderLine);
  const double wall = clock.nsecsElapsed() / 1e6;
  after.take();
  *ok = runner.exitStatus() == 0 && QFile(c.output).size() > 0;
  if (!*ok) std::fprintf(stderr, "coder ended with status %d\n", runner.exitStatus().value_or(-1));
  return {wall, CpuClock::childrenMs(before, after), CpuClock::selfMs(before, after)};
}

Sample RunPlain(const Case &c, bool *ok) {
  QFile::remove(c.output);
  CpuClock before, after;
  QElapsedTimer clock;
  before.take();
  clock.start();
  *ok = RunQuietly("ffmpeg", QStringList{"-nostdin", "-y"} + c.ffmpegArgs + QStringList{c.output});
  const double wall = clock.nsecsElapsed() / 1e6;
  after.take();
  *ok = *ok && QFile(c.output).size() > 0;
  return {wall, CpuClock::childrenMs(before, after), 0};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
  const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 60;
  QTemporaryDir dir;
  if (!dir.isValid()) return 1;
  const QString base = dir.filePath("12_13_1_2_3");
  const QString mp4 = base + ".mp4";
  const QString flv = dir.filePath("clip.flv");
  const QString duration = QString::number(seconds);
  std::printf("making a %d-second input...\n", seconds);
  std::fflush(stdout);
  const QStringList source = {
      "-f",  "lavfi", "-i",       "testsrc2=size=640x360:rate=25:duration=" + duration,
      "-f",  "lavfi", "-i",       "sine=frequency=440:sample_rate=44100:duration=" + duration,
      "-ac", "2",     "-pix_fmt", "yuv420p"};
  if (!RunQuietly("ffmpeg",
                  QStringList{"-nostdin", "-y"} + source +
                      QStringList{"-c:v", "libx264", "-preset", "veryfast", "-c:a", "aac", mp4}) ||
      !RunQuietly("ffmpeg", QStringList{"-nostdin", "-y"} + source +
                                QStringList{"-s", "320x240", "-c:v", "flv1", "-b:v", "800k", "-c:a",
                                            "libmp3lame", flv})) {
    std::fprintf(stderr, "could not make the inputs (is ffmpeg installed?)\n");
    return 1;
  }

  const QString appDir = QStringLiteral(QUILLON_BUILD_APPDIR);
  auto downloader = [&](int profile, const QString &extension, const QStringList &same) {
    return Case{QString("quillon %1").arg(QString::fromLatin1(kOutputProfiles[profile].extension)),
                testing::DownloaderLine(profile, appDir, base), QStringList{"-i", mp4} + same,
                base + extension};
  };
  auto converterCase = [&](const QString &extension, const QStringList &same) {
    const QString output = dir.filePath("out." + extension);
    return Case{"converter ." + extension,
                testing::ConverterLineAfterAdd(flv, output, appDir + "/data/coder"),
                QStringList{"-i", flv} + same, output};
  };
  // Plain ffmpeg has no AMR narrowband encoder: its nearest one-pass 3GP is
  // the same video with AAC audio at 8000 Hz mono.
  const QStringList aacNarrow = {"-acodec", "aac", "-ac", "1", "-ar", "8000"};
  const std::vector<Case> cases = {
      downloader(1, ".mp3", {"-ar", "48000", "-b:a", "192k", "-ac", "2"}),
      downloader(2, ".wmv", {"-vcodec", "wmv2", "-acodec", "wmav2", "-r", "25.0", "-s", "320x240"}),
      downloader(3, ".mov", {"-s", "480x480"}),
      downloader(4, ".flv", {"-s", "320x240"}),
      downloader(5, ".3gp",
                 QStringList{"-b:v", "120k", "-r", "14.985", "-s", "176x144"} + aacNarrow),
      downloader(6, ".mpg", {"-r", "25.0", "-s", "320x240"}),
      converterCase("avi", {"-r", "25.0", "-s", "320x240", "-acodec", "libmp3lame", "-f", "avi"}),
      converterCase("wmv", {"-vcodec", "wmv2", "-acodec", "wmav2"}),
      converterCase("mov", {"-s", "176x144"}),
      converterCase("mp4", {"-vcodec", "mpeg4", "-b:v", "512k", "-r", "25.0", "-s", "320x240"}),
      converterCase("3gp",
                    QStringList{"-b:v", "120k", "-r", "14.985", "-s", "176x144"} + aacNarrow),
  };

  std::printf("%d rounds per format, runner+coder and plain ffmpeg alternating\n\n", rounds);
  std::printf("%-16s %10s %10s %7s %11s %11s %9s %11s\n", "format", "coder ms", "ffmpeg ms",
              "ratio", "coder cpu", "ffmpeg cpu", "cpu ratio", "runner cpu");
  std::vector<double> ratios;
  bool allOk = true;
  for (const Case &c : cases) {
    std::vector<double> coderWall, plainWall, coderCpu, plainCpu, runnerCpu;
    for (int round = 0; round < rounds; ++round) {
      // A round whose conversion failed is run again (up to twice): on a
      // shared machine another user's downloader may end every "coder" at its
      // start-up, and a killed run measures nothing.
      bool okCoder = false, okPlain = false;
      Sample a, b;
      for (int attempt = 0; attempt < 3 && !(okCoder && okPlain); ++attempt) {
        if (round % 2 == 0) {
          a = RunThroughRunner(c, &okCoder);
          b = RunPlain(c, &okPlain);
        } else {
          b = RunPlain(c, &okPlain);
          a = RunThroughRunner(c, &okCoder);
        }
        if (!okCoder || !okPlain) {
          std::fprintf(stderr, "%s failed (runner+coder %s, ffmpeg %s)%s: %s\n", qPrintable(c.name),
                       okCoder ? "ok" : "FAILED", okPlain ? "ok" : "FAILED",
                       attempt < 2 ? ", again" : "", qPrintable(c.coderLine));
        }
      }
      allOk = allOk && okCoder && okPlain;
      if (!okCoder || !okPlain) continue;  // a failed run measures nothing
      coderWall.push_back(a.wallMs);
      coderCpu.push_back(a.cpuMs);
      runnerCpu.push_back(a.runnerCpuMs);
      plainWall.push_back(b.wallMs);
      plainCpu.push_back(b.cpuMs);
    }
    if (coderWall.empty()) continue;
    const double ratio = Median(coderWall) / Median(plainWall);
    ratios.push_back(ratio);
    std::printf("%-16s %10.0f %10.0f %7.3f %11.0f %11.0f %9.3f %11.1f\n", qPrintable(c.name),
                Median(coderWall), Median(plainWall), ratio, Median(coderCpu), Median(plainCpu),
                Median(coderCpu) / Median(plainCpu), Median(runnerCpu));
    std::fflush(stdout);
  }
  if (!ratios.empty()) {
    std::printf("\nmedian ratio %.3f, worst %.3f (wall time, runner+coder / plain ffmpeg)\n",
                Median(ratios), *std::max_element(ratios.begin(), ratios.end()));
  }
  return allOk ? 0 : 2;
}
