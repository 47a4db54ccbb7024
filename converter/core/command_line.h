#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Splitting an encoder command line into a program and its arguments, for
// starting it without a shell (nothing in the line can start another command).
namespace quillon::converter {

struct SplitCommand {
  QString program;
  QStringList arguments;
};

// Blanks separate arguments except inside double quotes; the quotes themselves
// are dropped ("a b"c is the one argument a bc). An unquoted program path with
// blanks in it (a program folder such as "/opt/My Apps") is resolved as the
// process start of the desktop it was written for does it: the shortest run of
// leading blank-separated words that names an executable file is the program;
// when none does, the first word is. Nothing for a line without words.
std::optional<SplitCommand> SplitCommandLine(const QString &line);

}  // namespace quillon::converter
