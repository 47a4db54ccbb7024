#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quillon {

// A command line taken apart into the program to start and its arguments.
struct ProgramCall {
  QString program;  // the executable file to start (absolute or as found)
  QStringList arguments;
};

// Splits a command line into words the way the conversion lines are written:
// blanks and tabs separate words, double quotes group (and are removed), so a
// quoted path with blanks is one word and "" is an empty word. No other
// character means anything: nothing is expanded, substituted or redirected.
QStringList SplitCommandLine(const QString &line);

// Finds the program a command line starts. A program named in quotes is taken
// as written. An unquoted one may contain blanks, as a program folder can: the
// shortest blank-separated prefix of the line that names an executable file is
// the program, and the rest of the line gives the arguments. A program named
// without a "/" is looked up in PATH. When nothing names an executable file,
// the first word is returned as the program (starting it then fails).
// Returns nothing for a line without words.
std::optional<ProgramCall> ResolveCommandLine(const QString &line);

}  // namespace quillon
