#pragma once

#include <QString>

// Running one encoder command line to its end.
namespace quillon::converter {

struct CoderOutcome {
  bool started = false;            // the program could be started at all
  bool exitedWithSuccess = false;  // it ended normally with exit status 0
};

// Starts line (split by quillon::ResolveCommandLine, no shell) as a separate process with
// no input and its output discarded, and returns when that process has ended or
// could not be started. Meanwhile a local event loop runs: timers fire, windows
// repaint and queued events are delivered, and no processor core is kept busy.
// REQUIRES: the calling thread has a Qt event dispatcher (a Q*Application).
// Whatever runs in the event loop must not delete objects the caller still uses;
// a caller that must not be re-entered disables its input first.
CoderOutcome RunCoderAndWait(const QString &line);

// A conversion succeeded when the encoder ended with success and left a
// non-empty file at outputPath.
bool ConversionSucceeded(const CoderOutcome &outcome, const QString &outputPath);

}  // namespace quillon::converter
