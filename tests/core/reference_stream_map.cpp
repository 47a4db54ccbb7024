/*
 * Recomputes the stream choice by literal search so the fast analysis can be checked against it.
 * The page is decoded whole when UrlDecode accepts it, then searched case-insensitively for the
 * marker; from three characters past it, every position up to 30 before the end is tested for the
 * anchor. Each anchored entry is cut at its first backslash, decoded and filed under the first
 * known itag it shows; the first filled slot in priority order gives the result.
 */
#include "tests/core/reference_stream_map.h"

#include <QString>

#include "downloader/analysis/url_decode.h"

namespace quillon::testing {
namespace {

// Upper-casing one character at a time, so lengths never change.
QString upperEach(QStringView text) {
  QString upper;
  upper.reserve(text.size());
  for (const QChar c : text)
    upper.append(QChar(static_cast<char16_t>(QChar::toUpper(c.unicode()))));
  return upper;
}

}  // namespace

StreamChoice ReferenceAnalysePageText(QStringView pageText) {
  StreamChoice choice;
  QString text = pageText.toString();
  if (std::optional<QString> decoded = UrlDecode(text)) text = *decoded;
  const qsizetype length = text.size();

  // Positions below are counted from 1, as the rules state them.
  qsizetype p = 0;
  for (qsizetype at = 1; at <= length; ++at) {
    if (upperEach(QStringView(text).mid(at - 1, 27)) ==
        QLatin1String("URL_ENCODED_FMT_STREAM_MAP\"")) {
      p = at;
      break;
    }
  }
  if (p == 0) return choice;
  choice.markerFound = true;

  std::array<bool, 6> filled{};
  for (qsizetype q = p + 3; q <= length - 30; ++q) {
    if (upperEach(QStringView(text).mid(q - 1, 17)) != QLatin1String("URL=HTTP%3A%2F%2F")) continue;
    // Runs only to the second-to-last character, so the page's final character never joins an
    // entry.
    QString entry = text.mid(q - 1, (length - 1) - (q - 1));
    const qsizetype backslash = entry.indexOf(QLatin1Char('\\'));
    if (backslash >= 0) entry.truncate(backslash);
    if (std::optional<QString> decoded = UrlDecode(entry)) entry = *decoded;
    bool stored = false;
    // Only seven-character windows like itag=22 are compared, so itag=223 files under 22; a later
    // entry with the same itag overwrites an earlier one.
    for (qsizetype r = 1; r <= entry.size() - 5 && !stored; ++r) {
      for (size_t slot = 0; slot < kItagSlots.size(); ++slot) {
        if (entry.mid(r - 1, 7) == QStringLiteral("itag=%1").arg(kItagSlots[slot])) {
          choice.itagEntries[slot] = entry;
          filled[slot] = true;
          stored = true;
          break;
        }
      }
    }
  }

  for (const int itag : kItagPriority) {
    for (size_t slot = 0; slot < kItagSlots.size(); ++slot) {
      if (kItagSlots[slot] == itag && filled[slot] && !choice.found) {
        choice.found = true;
        choice.itag = itag;
        choice.streamAddress = choice.itagEntries[slot].mid(4);
      }
    }
  }
  return choice;
}

}  // namespace quillon::testing
