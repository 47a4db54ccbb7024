#include "downloader/process/dos_outputs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "downloader/process/command_line.h"
#include "downloader/process/waitable_timer.h"

extern char **environ;

namespace quillon {
namespace {

constexpr int kPieceBytes = 1024;
constexpr int kPauseMs = 50;
// How long a program that has closed its output is given to end before the
// run stops waiting for its exit status.
constexpr int kExitGraceMs = 1000;
constexpr int kExitPollMs = 10;

// Starts the program with `out` as its standard output and standard error and
// /dev/null as its standard input. Returns the pid, or -1.
pid_t StartChild(const ProgramCall &call, int out) {
  const QByteArray program = QFile::encodeName(call.program);
  std::vector<QByteArray> args;
  args.push_back(program);
  for (const QString &arg : call.arguments) args.push_back(arg.toLocal8Bit());
  std::vector<char *> argv;
  for (QByteArray &arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out, STDERR_FILENO);
  // The program starts with every signal at its default and none blocked,
  // whatever the application has set for itself (an ignored SIGPIPE, say).
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  pid_t pid = -1;
  const int failed =
      posix_spawn(&pid, program.constData(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed ? -1 : pid;
}

constexpr int kNoProgram = -2;

// Whether every writer of the pipe has closed it (data may still be unread).
bool WritersGone(int fd) {
  pollfd state{fd, POLLIN, 0};
  return poll(&state, 1, 0) > 0 && (state.revents & (POLLHUP | POLLERR));
}

// A descriptor that becomes readable when the process ends; -1 where the
// system has none (before Linux 5.3).
int ProcessEndFd(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  return -1;
#endif
}

// Dispatches events until the pipe can be read or, with `program` >= 0 (a
// process end descriptor), until its writers are gone or the program has
// ended; for a timeout of 0 or more, at most that many milliseconds; and no
// longer than `guard` lives.
void WaitOnPipe(int fd, int timeoutMs, int program, const QPointer<DOSOutputs> &guard) {
  const bool untilClosed = program != kNoProgram;
  bool done = false;
  QSocketNotifier notifier(fd, QSocketNotifier::Read);
  QObject::connect(&notifier, &QSocketNotifier::activated, [&] {
    notifier.setEnabled(false);  // it fires as long as data waits: once is enough
    if (!untilClosed || WritersGone(fd)) done = true;
  });
  std::optional<QSocketNotifier> ended;
  if (program >= 0) {
    ended.emplace(program, QSocketNotifier::Read);
    QObject::connect(&*ended, &QSocketNotifier::activated, [&] { done = true; });
  }
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] { done = true; });
  if (timeoutMs >= 0) timer.start(timeoutMs);
  while (!done && guard) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

std::optional<int> StatusOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return std::nullopt;
}

// Programs that had closed their output but not yet ended when their run was
// over; reaped later so that they do not stay behind as zombies.
std::vector<pid_t> &Unreaped() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapLeftovers() {
  std::erase_if(Unreaped(), [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

DOSOutputs::DOSOutputs(QObject *parent) : QObject(parent) {}

DOSOutputs::~DOSOutputs() {
  ReapLeftovers();
}

QString DOSOutputs::ExecuteCommand(const QString &CommandLine) {
  if (!CommandLine.isEmpty()) m_commandLine = CommandLine;
  if (m_commandLine.isEmpty()) {
    emit failureMessage(QStringLiteral("Command Line empty"));
    return {};
  }
  ReapLeftovers();

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    emit failureMessage(QStringLiteral("CreatePipe failed. Error: ") + QString::number(errno));
    return {};
  }
  const int readEnd = pipeFds[0];
  const std::optional<ProgramCall> call = ResolveCommandLine(m_commandLine);
  const pid_t pid = call ? StartChild(*call, pipeFds[1]) : -1;
  // Only the child holds the write end now: the pipe breaks when it (and any
  // program it started) has closed its output.
  close(pipeFds[1]);
  if (pid < 0) {
    close(readEnd);
    emit failureMessage(QStringLiteral("File or command not found"));
    return {};
  }
  fcntl(readEnd, F_SETFL, O_NONBLOCK);
  const int programEnd = ProcessEndFd(pid);
  m_outputs.clear();
  m_exitStatus.reset();

  const QPointer<DOSOutputs> self(this);
  char buffer[kPieceBytes];
  for (;;) {
    WaitOnPipe(readEnd, -1, kNoProgram, self);
    if (!self) break;
    const ssize_t count = read(readEnd, buffer, sizeof buffer);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    const bool open = count > 0;
    const QString piece = QString::fromLatin1(buffer, open ? count : 0);
    m_outputs += piece;
    emit receiveOutputs(piece);
    if (!self) break;
    QCoreApplication::processEvents();
    if (!self || !open) break;
    // The pause paces the reads while the program runs, so that a chatty
    // program costs the interface little. Once the program has ended or
    // closed its output there is nothing left to pace: the rest is taken at
    // once.
    if (!WritersGone(readEnd)) WaitOnPipe(readEnd, kPauseMs, programEnd, self);
    if (!self) break;
  }
  close(readEnd);
  if (programEnd >= 0) close(programEnd);

  // The program closes its output as it ends; its status follows at once.
  std::optional<int> status;
  clsWaitableTimer timer;
  for (int waited = 0, step = 1;; waited += step, step = std::min(step * 2, kExitPollMs)) {
    int raw = 0;
    if (waitpid(pid, &raw, WNOHANG) == pid) {
      status = StatusOf(raw);
      break;
    }
    if (!self || waited >= kExitGraceMs) {
      Unreaped().push_back(pid);
      break;
    }
    timer.Wait(step);
  }
  if (!self) return {};
  m_exitStatus = status;
  emit commandOver();
  return self ? m_outputs : QString();
}

}  // namespace quillon
