#include "coder/encoder_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "coder/amr_writer.h"
#include "coder/child_process.h"
#include "coder/progress_filter.h"

namespace coder {
namespace {

const std::string kFfmpeg = "ffmpeg";
// Encoded audio kept for ffmpeg before the decoder is paused (about 20
// minutes of the largest AMR mode); bounds memory when ffmpeg lags behind.
constexpr size_t kMaxPendingAmr = 2 << 20;
// Console text kept for a reader that takes it more slowly than ffmpeg
// writes it (the downloader takes about 20 KB a second).
constexpr size_t kMaxPendingConsole = 16 * 1024;

void WriteAll(int fd, const std::string &bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // nobody reads us any more; ffmpeg goes on regardless
    done += static_cast<size_t>(n);
  }
}

void CloseFd(int &fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

int WaitStatus(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return 127;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}

// The AMR side of a run: PCM from the audio decoder in, AMR frames out to
// ffmpeg's extra input.
struct AmrRoute {
  explicit AmrRoute(int mode) : writer(mode) {}
  AmrWriter writer;
  int pcm = -1;  // read end of the decoder's output
  int amr = -1;  // write end of ffmpeg's audio input
  pid_t decoder = -1;
  std::string pending;
  bool pcmDone = false;
};

bool Pipe(int fds[2]) {
  return pipe2(fds, O_CLOEXEC) == 0;
}

// coder's own console output. ffmpeg must never wait for our reader: a flood
// of warnings (a damaged input gives some for every frame) would otherwise
// slow the conversion down to the pace at which the reader takes text. So the
// text is queued and written as the reader takes it; when the reader falls
// far behind, only progress lines are queued and the rest is dropped.
struct Console {
  std::string pending;
  bool gone = false;  // nobody reads any more

  void queue(const std::string &text) {
    if (gone) return;
    if (pending.size() + text.size() <= kMaxPendingConsole) {
      pending += text;
      return;
    }
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      end = end == std::string::npos ? text.size() : end + 1;
      const std::string line = text.substr(start, end - start);
      if (line.find("time=") != std::string::npos || line.find("Duration: ") != std::string::npos)
        pending += line;
      start = end;
    }
  }

  // Called when the console can take more: writes what it takes at once.
  void writeSome() {
    const ssize_t n =
        write(STDERR_FILENO, pending.data(), std::min(pending.size(), size_t{PIPE_BUF}));
    if (n > 0) {
      pending.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
      gone = true;
      pending.clear();
    }
  }
};

}  // namespace

int RunEncoder(const EncoderPlan &plan) {
  int err[2];
  if (!Pipe(err)) return 127;
  ChildFds mainFds;
  mainFds.err = err[1];

  AmrRoute route(plan.amrMode);
  int amrIn[2] = {-1, -1};
  if (plan.amr) {
    int pcm[2];
    if (!route.writer.valid() || !Pipe(pcm) || !Pipe(amrIn)) return 127;
    ChildFds audioFds;
    audioFds.out = pcm[1];
    route.decoder = StartChild(kFfmpeg, plan.audioArgs, audioFds);
    ForwardSignalsTo(route.decoder);
    close(pcm[1]);
    route.pcm = pcm[0];
    route.amr = amrIn[1];
    fcntl(route.amr, F_SETFL, O_NONBLOCK);
    mainFds.extra = amrIn[0];
  }
  const pid_t encoder = StartChild(kFfmpeg, plan.ffmpegArgs, mainFds);
  ForwardSignalsTo(encoder);
  close(err[1]);
  CloseFd(amrIn[0]);
  if (encoder < 0) {
    WriteAll(STDERR_FILENO, "coder: cannot start ffmpeg\n");
    return 127;
  }

  ProgressFilter filter;
  Console console;
  char buffer[65536];
  for (;;) {
    pollfd fds[4] = {{err[0], POLLIN, 0}, {-1, POLLIN, 0}, {-1, POLLOUT, 0}, {-1, POLLOUT, 0}};
    if (route.pcm >= 0 && route.pending.size() < kMaxPendingAmr) fds[1].fd = route.pcm;
    if (route.amr >= 0 && !route.pending.empty()) fds[2].fd = route.amr;
    if (!console.pending.empty()) fds[3].fd = STDERR_FILENO;
    if (poll(fds, 4, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      const ssize_t n = read(err[0], buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // ffmpeg has ended
      console.queue(filter.feed(std::string(buffer, static_cast<size_t>(n))));
    }
    if (fds[3].revents & POLLOUT) {
      console.writeSome();
    } else if (fds[3].revents) {
      console.gone = true;  // the reader has closed its end
      console.pending.clear();
    }
    if (fds[1].revents) {
      const ssize_t n = read(route.pcm, buffer, sizeof buffer);
      if (n > 0) {
        route.pending += route.writer.feed(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        route.pending += route.writer.finish();
        route.pcmDone = true;
        CloseFd(route.pcm);
      }
    }
    if (fds[2].revents) {
      const ssize_t n = write(route.amr, route.pending.data(), route.pending.size());
      if (n > 0) {
        route.pending.erase(0, static_cast<size_t>(n));
      } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        route.pending.clear();  // ffmpeg no longer reads its audio
        CloseFd(route.amr);
      }
    }
    if (route.pcmDone && route.pending.empty()) CloseFd(route.amr);
  }
  // ffmpeg is done: what is left may take its time.
  console.queue(filter.finish());
  if (!console.gone) WriteAll(STDERR_FILENO, console.pending);
  CloseFd(err[0]);
  CloseFd(route.amr);
  CloseFd(route.pcm);
  if (route.decoder > 0) {
    // ffmpeg is done; a decoder still running has no one left to feed.
    kill(route.decoder, SIGKILL);
    WaitStatus(route.decoder);
  }
  return WaitStatus(encoder);
}

}  // namespace coder
