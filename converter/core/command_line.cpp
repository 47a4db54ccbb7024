/*
 * Splits a command line into words that honour double quotes while keeping each word's span in the
 * original line. It then tries ever longer runs of leading words, cut from the raw line, as paths
 * of executable files to find where the program name ends.
 */
#include "converter/core/command_line.h"

#include <QFileInfo>
#include <QVector>

namespace quillon::converter {
namespace {

struct Word {
  QString text;
  qsizetype begin = 0;  // position of its first character in the line
  qsizetype end = 0;    // one past its last character
  bool quoted = false;  // it held at least one double quote
};

// Quote characters switch quoting and are dropped; blanks inside quotes stay in the word. Example:
// a "b c"d gives the words "a" and "b cd", the second marked quoted. An unclosed quote runs to the
// end of the line, and "" alone gives a quoted word with empty text.
QVector<Word> wordsOf(const QString &line) {
  QVector<Word> words;
  bool inQuotes = false;
  bool inWord = false;
  Word word;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (!inQuotes && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
      if (inWord) {
        word.end = i;
        words.append(word);
        word = Word();
        inWord = false;
      }
      continue;
    }
    if (!inWord) {
      inWord = true;
      word.begin = i;
    }
    if (c == QLatin1Char('"')) {
      inQuotes = !inQuotes;
      word.quoted = true;
    } else {
      word.text += c;
    }
  }
  if (inWord) {
    word.end = line.size();
    words.append(word);
  }
  return words;
}

bool isExecutableFile(const QString &path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

}  // namespace

std::optional<SplitCommand> SplitCommandLine(const QString &line) {
  const QVector<Word> words = wordsOf(line);
  if (words.isEmpty()) return std::nullopt;
  qsizetype programWords = 1;
  // Each candidate is the raw span of the line, so blanks between the words stay as written. The
  // search stops at the first quoted word, which never joins the program. Example: /opt/My
  // Apps/coder -i x tries "/opt/My" and then "/opt/My Apps/coder"; if only the second is
  // executable, the arguments are "-i" and "x".
  for (qsizetype n = 1; n <= words.size() && !words.at(n - 1).quoted; ++n) {
    const QString candidate =
        line.mid(words.first().begin, words.at(n - 1).end - words.first().begin);
    if (isExecutableFile(candidate)) {
      programWords = n;
      break;
    }
  }
  SplitCommand split;
  // With a single program word its unquoted text is used, so quotes around the program are
  // removed.
  split.program =
      programWords == 1
          ? words.first().text
          : line.mid(words.first().begin, words.at(programWords - 1).end - words.first().begin);
  for (qsizetype i = programWords; i < words.size(); ++i) split.arguments.append(words.at(i).text);
  return split;
}

}  // namespace quillon::converter
