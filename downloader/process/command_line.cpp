#include "downloader/process/command_line.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace quillon {
namespace {

bool IsBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

// The executable file a program name stands for, or an empty string.
QString ExecutableFile(const QString &name) {
  if (name.isEmpty()) return {};
  if (!name.contains(u'/')) return QStandardPaths::findExecutable(name);
  const QFileInfo file(name);
  return file.isFile() && file.isExecutable() ? name : QString();
}

}  // namespace

QStringList SplitCommandLine(const QString &line) {
  QStringList words;
  QString word;
  bool inWord = false;
  bool quoted = false;
  for (const QChar c : line) {
    if (c == u'"') {
      quoted = !quoted;
      inWord = true;  // "" alone is an empty word
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.append(word);
      word.clear();
      inWord = false;
    } else {
      word.append(c);
      inWord = true;
    }
  }
  if (inWord) words.append(word);
  return words;
}

std::optional<ProgramCall> ResolveCommandLine(const QString &line) {
  const QStringList words = SplitCommandLine(line);
  if (words.isEmpty()) return std::nullopt;

  // Try ever longer unquoted prefixes, each ending at the end of a word.
  qsizetype start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  qsizetype pos = start;
  while (pos < line.size() && line[pos] != u'"') {
    while (pos < line.size() && !IsBlank(line[pos]) && line[pos] != u'"') ++pos;
    if (pos < line.size() && line[pos] == u'"') break;  // the word goes on in quotes
    const QString program = ExecutableFile(line.mid(start, pos - start));
    if (!program.isEmpty()) return ProgramCall{program, SplitCommandLine(line.mid(pos))};
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
  }

  const QString found = ExecutableFile(words.first());
  return ProgramCall{found.isEmpty() ? words.first() : found, words.mid(1)};
}

}  // namespace quillon
