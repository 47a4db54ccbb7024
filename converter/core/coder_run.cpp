/*
 * Runs one encoder command line as a child process and blocks in a nested event loop until it
 * ends. ConversionSucceeded then joins that outcome with a check on the output file.
 */
#include "converter/core/coder_run.h"

#include "downloader/process/command_line.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace quillon::converter {

CoderOutcome RunCoderAndWait(const QString &line) {
  CoderOutcome outcome;
  const std::optional<ProgramCall> command = ResolveCommandLine(line);
  // A line that resolves to no program leaves started false, so ConversionSucceeded reports
  // failure.
  if (!command) return outcome;

  QProcess process;
  process.setProgram(command->program);
  process.setArguments(command->arguments);
  // Nothing reads the encoder's output, so it must not fill a pipe and stall;
  // and it must never wait for keyboard input.
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());

  // The loop quits on finished, or on FailedToStart, which is never followed by finished; a crash
  // reports errorOccurred and then finished, so it needs no quit here.
  QEventLoop loop;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) loop.quit();
  });
  process.start();
  // -1 waits with no time limit.
  if (!process.waitForStarted(-1)) return outcome;
  outcome.started = true;
  // A process that has already ended will not emit finished again, so running the loop then would
  // never return.
  if (process.state() != QProcess::NotRunning) loop.exec();
  outcome.exitedWithSuccess =
      process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  return outcome;
}

bool ConversionSucceeded(const CoderOutcome &outcome, const QString &outputPath) {
  if (!outcome.started || !outcome.exitedWithSuccess) return false;
  const QFileInfo output(outputPath);
  return output.isFile() && output.size() > 0;
}

}  // namespace quillon::converter
