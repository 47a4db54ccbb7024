#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace quillon {

// Runs one console program, with its standard output and standard error on one
// pipe and no standard input, and hands its output to the owner piece by piece
// while it runs. The command line is taken apart without a shell (see
// ResolveCommandLine), so no text in it can start another program.
//
// Calling order: setCommandLine, then ExecuteCommand with the same text (or
// with an empty text to run the line set before).
class DOSOutputs final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(DOSOutputs)

 public:
  explicit DOSOutputs(QObject *parent = nullptr);
  ~DOSOutputs() override;

  QString CommandLine() const { return m_commandLine; }
  void setCommandLine(const QString &DOSCommand) { m_commandLine = DOSCommand; }

  // The text collected in the current or the last run (a string).
  QVariant Outputs() const { return m_outputs; }

  // Runs the program and returns everything it wrote, once it has closed its
  // output and commandOver has been handled; returns an empty string, after
  // failureMessage and without any other signal, when nothing was started.
  // A non-empty argument replaces CommandLine first.
  //
  // While the program runs, the caller's event loop keeps dispatching events:
  // timers, input and other objects' signals run inside this call, and so may
  // another ExecuteCommand (each run keeps its own pipe). Output is taken in
  // pieces of at most 1024 bytes, decoded as Latin-1; while the program still
  // writes, each piece is followed by a 50 ms pause (so output is taken at
  // most about 20 times a second). The end of the output gives one last,
  // empty piece, and commandOver follows without a pause.
  // Deleting the object from a handler ends the run at once (the program is
  // left to finish on its own) and the call returns an empty string.
  QString ExecuteCommand(const QString &CommandLine);

  // How the last program ended: its exit code, 128 + the signal that killed
  // it, or nothing when no program ran or it was still running after closing
  // its output.
  std::optional<int> exitStatus() const { return m_exitStatus; }

 signals:
  // One piece of the program's output, in the order it was written.
  void receiveOutputs(const QString &CommandOutputs);
  // The program has closed its output; once per started program, after the
  // last receiveOutputs.
  void commandOver();
  // A run that could not start: "Command Line empty", "CreatePipe failed.
  // Error: " and the system's error number, or "File or command not found".
  // The owner shows it as a critical message with the program's title.
  void failureMessage(const QString &text);

 private:
  QString m_commandLine;
  QString m_outputs;
  std::optional<int> m_exitStatus;
};

}  // namespace quillon
