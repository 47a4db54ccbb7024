// coder: the encoder the conversion command lines call. It takes a line
// written for the old encoder, runs the system's ffmpeg for it and prints the
// input's duration and the progress in the form the downloader reads.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "coder/child_process.h"
#include "coder/encoder_run.h"
#include "coder/line_translation.h"

namespace {

// A caller may start coder with a standard descriptor closed; a pipe opened
// later would then take its number and be mistaken for it.
void OpenStandardFds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) open("/dev/null", O_RDWR);
  }
}

}  // namespace

int main(int argc, char **argv) {
  OpenStandardFds();
  coder::InstallSignalForwarding();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = coder::RunEncoder(coder::TranslateLine(args));
  if (status > 128 && status < 128 + NSIG) {
    // ffmpeg was killed: end the same way, so that our caller sees it.
    signal(status - 128, SIG_DFL);
    raise(status - 128);
  }
  return status;
}
