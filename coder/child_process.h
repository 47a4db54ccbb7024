#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace coder {

// Descriptors a child gets in place of the parent's; -1 keeps the parent's.
struct ChildFds {
  int in = -1;
  int out = -1;
  int err = -1;
  int extra = -1;  // becomes descriptor 3 (the AMR audio for ffmpeg)
};

// Starts `program` (looked up in PATH) with `args`. The child is killed by the
// system as soon as this process ends, however it ends, so that no encoder
// outlives coder. Returns the child's pid, or -1 when it could not be forked.
// A program that cannot be executed ends with status 127 after saying why.
pid_t StartChild(const std::string &program, const std::vector<std::string> &args,
                 const ChildFds &fds);

// Passes SIGTERM, SIGINT and SIGHUP received by coder on to the children
// registered here, so that they end the way coder is asked to.
void ForwardSignalsTo(pid_t child);
void InstallSignalForwarding();

}  // namespace coder
