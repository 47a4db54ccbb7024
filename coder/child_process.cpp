#include "coder/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace coder {
namespace {

constexpr int kMaxChildren = 4;
volatile sig_atomic_t g_children[kMaxChildren] = {};

void ForwardSignal(int signal) {
  for (int i = 0; i < kMaxChildren; ++i) {
    if (g_children[i] > 0) kill(static_cast<pid_t>(g_children[i]), signal);
  }
}

// Moves `fd` above the standard descriptors, so that placing one source on
// its target can never overwrite another source still to be placed.
int Lift(int fd) {
  return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 10);
}

// Puts `fd` on `target` in the child (dup2 clears close-on-exec); -1 leaves
// the parent's.
void PlaceFd(int fd, int target) {
  if (fd >= 0) dup2(fd, target);
}

}  // namespace

void ForwardSignalsTo(pid_t child) {
  for (int i = 0; i < kMaxChildren; ++i) {
    if (g_children[i] == 0) {
      g_children[i] = child;
      return;
    }
  }
}

void InstallSignalForwarding() {
  struct sigaction action = {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
  // A reader that goes away must not kill coder before it can end its children.
  ::signal(SIGPIPE, SIG_IGN);
}

pid_t StartChild(const std::string &program, const std::vector<std::string> &args,
                 const ChildFds &fds) {
  std::vector<char *> argv;
  argv.push_back(const_cast<char *>(program.c_str()));
  for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;

  // In the child: die with coder, even when coder is killed outright.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);  // coder ended before the line above
  struct sigaction plain = {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) sigaction(signal, &plain, nullptr);
  const int in = Lift(fds.in), out = Lift(fds.out), err = Lift(fds.err), extra = Lift(fds.extra);
  PlaceFd(in, STDIN_FILENO);
  PlaceFd(out, STDOUT_FILENO);
  PlaceFd(err, STDERR_FILENO);
  PlaceFd(extra, 3);
  execvp(program.c_str(), argv.data());
  const std::string message = "coder: cannot run " + program + ": " + std::strerror(errno) + "\n";
  (void)!write(STDERR_FILENO, message.data(), message.size());
  _exit(127);
}

}  // namespace coder
