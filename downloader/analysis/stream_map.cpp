#include "downloader/analysis/stream_map.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "downloader/analysis/url_decode.h"

// The search runs at every progress report of a page, so it is one forward
// pass over the text: markers are compared in place, and the facts each
// entry needs (where it ends, whether it decodes, its first "itag=NN") come
// from pointers that only ever move forward. Entries that run into one
// another (no backslash between them) therefore cost nothing extra; only the
// six chosen entries are copied and decoded at the end.
namespace quillon {
namespace {

constexpr qsizetype kMarkerLength = 27;
constexpr qsizetype kAnchorLength = 17;
constexpr qsizetype kTailSkipped = 30;  // anchors this close to the end are not read
constexpr qsizetype kItagFieldLength = 7;

// Letter case is folded as a per-character upper-casing would fold it, so a
// few characters outside ASCII fold onto ASCII letters (dotless i, long s).
// The markers are ASCII, so a table of ASCII results (0 for anything else)
// decides every comparison.
const std::uint8_t *foldTable() {
  static const std::unique_ptr<std::uint8_t[]> table = [] {
    auto t = std::make_unique<std::uint8_t[]>(0x10000);
    for (char32_t c = 0; c < 0x10000; ++c) {
      const char32_t upper = QChar::toUpper(c);
      t[c] = upper < 0x80 ? static_cast<std::uint8_t>(upper) : 0;
    }
    return t;
  }();
  return table.get();
}

// REQUIRES: at + length <= text.size(); pattern upper-case ASCII.
bool matchesFolded(const char16_t *text, qsizetype at, const char *pattern, qsizetype length,
                   const std::uint8_t *fold) {
  for (qsizetype k = 0; k < length; ++k) {
    if (fold[text[at + k]] != static_cast<std::uint8_t>(pattern[k])) return false;
  }
  return true;
}

// Finds the candidates for a marker: the positions whose character folds to
// "U". Only "u" and "U" do (checked once against the fold table), so the
// search can use the library's vectorised search for a single character; a
// table where another character folds to "U" falls back to a plain walk.
class CandidateFinder {
 public:
  CandidateFinder(QStringView text, const std::uint8_t *fold) : m_text(text), m_fold(fold) {}

  // The first candidate at or after from; the text's size when there is none.
  qsizetype next(qsizetype from) {
    const qsizetype size = m_text.size();
    if (!onlyAsciiU()) {
      while (from < size && m_fold[m_text[from].unicode()] != 'U') ++from;
      return from;
    }
    if (m_lower < from) m_lower = find(u'u', from);
    if (m_upper < from) m_upper = find(u'U', from);
    return std::min(m_lower, m_upper);
  }

 private:
  qsizetype find(char16_t c, qsizetype from) const {
    const qsizetype at = m_text.indexOf(QChar(c), from);
    return at < 0 ? m_text.size() : at;
  }

  bool onlyAsciiU() const {
    static const bool only = [fold = m_fold] {
      for (char32_t c = 0; c < 0x10000; ++c) {
        if (fold[c] == 'U' && c != U'u' && c != U'U') return false;
      }
      return true;
    }();
    return only;
  }

  QStringView m_text;
  const std::uint8_t *m_fold;
  qsizetype m_lower = -1;
  qsizetype m_upper = -1;
};

// The slot of a known format number written as two digits; -1 otherwise.
int slotOf(char16_t tens, char16_t ones) {
  if (tens < u'0' || tens > u'9' || ones < u'0' || ones > u'9') return -1;
  const int itag = (tens - u'0') * 10 + (ones - u'0');
  for (size_t i = 0; i < kItagSlots.size(); ++i) {
    if (kItagSlots[i] == itag) return static_cast<int>(i);
  }
  return -1;
}

// The undecoded "itag=NN" of a known NN at position at; -1 when there is none.
int rawItagAt(const char16_t *t, qsizetype at, qsizetype size) {
  if (at + kItagFieldLength > size) return -1;
  if (t[at] != u'i' || t[at + 1] != u't' || t[at + 2] != u'a' || t[at + 3] != u'g' ||
      t[at + 4] != u'=')
    return -1;
  return slotOf(t[at + 5], t[at + 6]);
}

// One step of the decoder inside an entry ending at end: the character it
// yields and how many characters of the text it consumes.
struct Token {
  char16_t ch;
  int length;
};

Token tokenAt(const char16_t *t, qsizetype at, qsizetype end) {
  const char16_t c = t[at];
  if (c == u'%' && at + 2 < end) {
    const int high = HexDigitValue(t[at + 1]);
    const int low = HexDigitValue(t[at + 2]);
    if (high >= 0 && low >= 0) return {static_cast<char16_t>(high * 16 + low), 3};
  }
  if (c == u'+') return {u' ', 1};
  return {c, 1};
}

// The decoded "itag=NN" of a known NN starting at decoder position at.
int decodedItagAt(const char16_t *t, qsizetype at, qsizetype end) {
  static constexpr char16_t kPrefix[] = u"itag=";
  char16_t digits[2];
  qsizetype pos = at;
  for (int k = 0; k < 7; ++k) {
    if (pos >= end) return -1;
    const Token token = tokenAt(t, pos, end);
    if (k < 5) {
      if (token.ch != kPrefix[k]) return -1;
    } else {
      digits[k - 5] = token.ch;
    }
    pos += token.length;
  }
  return slotOf(digits[0], digits[1]);
}

// A "%" that makes UrlDecode fail: two characters follow it and they are not
// a hexadecimal number.
bool isBrokenPercent(const char16_t *t, qsizetype at, qsizetype size) {
  return t[at] == u'%' && at + 2 < size &&
         (HexDigitValue(t[at + 1]) < 0 || HexDigitValue(t[at + 2]) < 0);
}

class EntryScanner {
 public:
  EntryScanner(const char16_t *text, qsizetype size) : m_t(text), m_size(size) {}

  // End of the entry at q: the first backslash after it, or the last
  // character of the text (which no entry includes).
  qsizetype entryEnd(qsizetype q) {
    if (m_backslash < q) {
      qsizetype s = q;
      while (s < m_size && m_t[s] != u'\\') ++s;
      m_backslash = s;
    }
    return std::min(m_backslash, m_size - 1);
  }

  // Whether the entry [q, end) decodes.
  bool decodes(qsizetype q, qsizetype end) {
    if (end - q >= kUrlDecodeLimit) return false;
    if (m_broken < q) {
      qsizetype s = q;
      while (s < m_size && !isBrokenPercent(m_t, s, m_size)) ++s;
      m_broken = s;
    }
    // A "%" among the entry's last two characters is kept as it is.
    return m_broken + 2 >= end;
  }

  // The slot of the first known "itag=NN" in the undecoded entry, or -1.
  int rawItag(qsizetype q, qsizetype end) {
    if (m_raw < q) {
      qsizetype s = q;
      int slot = -1;
      while (s < m_size && (slot = rawItagAt(m_t, s, m_size)) < 0) ++s;
      m_raw = s;
      m_rawSlot = slot;
    }
    return m_raw + kItagFieldLength <= end ? m_rawSlot : -1;
  }

  // The slot of the first known "itag=NN" in the decoded entry, or -1.
  // Positions where the decoder starts a step are the same whichever anchor
  // it started from (an anchor never sits inside a "%XX"), so within one
  // entry end the search goes on where it stopped.
  int decodedItag(qsizetype q, qsizetype end) {
    if (end != m_decodedEnd) {
      m_decodedEnd = end;
      m_decodedFrontier = q;
      m_decodedFound = -1;
      m_decodedExhausted = false;
    }
    if (m_decodedFound >= q) return m_decodedSlot;
    if (m_decodedExhausted) return -1;
    qsizetype pos = std::max(m_decodedFrontier, q);
    while (pos < end) {
      const int slot = decodedItagAt(m_t, pos, end);
      if (slot >= 0) {
        m_decodedFrontier = pos;
        m_decodedFound = pos;
        m_decodedSlot = slot;
        return slot;
      }
      pos += tokenAt(m_t, pos, end).length;
    }
    m_decodedFrontier = end;
    m_decodedExhausted = true;
    return -1;
  }

 private:
  const char16_t *m_t;
  qsizetype m_size;
  qsizetype m_backslash = -1;
  qsizetype m_broken = -1;
  qsizetype m_raw = -1;
  int m_rawSlot = -1;
  qsizetype m_decodedEnd = -1;
  qsizetype m_decodedFrontier = 0;
  qsizetype m_decodedFound = -1;
  int m_decodedSlot = -1;
  bool m_decodedExhausted = false;
};

struct SlotEntry {
  qsizetype begin = -1;
  qsizetype end = 0;
  bool decodes = false;
};

QString entryText(QStringView text, const SlotEntry &entry) {
  const QStringView raw = text.mid(entry.begin, entry.end - entry.begin);
  if (entry.decodes) {
    if (std::optional<QString> decoded = UrlDecode(raw)) return *decoded;
  }
  return raw.toString();
}

}  // namespace

StreamChoice AnalysePageText(QStringView pageText) {
  StreamChoice choice;
  // A page short enough to decode is searched decoded; a long one as it is.
  const std::optional<QString> decodedPage = UrlDecode(pageText);
  const QStringView text = decodedPage ? QStringView(*decodedPage) : pageText;
  const char16_t *t = text.utf16();
  const qsizetype size = text.size();
  const std::uint8_t *fold = foldTable();

  qsizetype marker = -1;
  CandidateFinder markerCandidates(text, fold);
  for (qsizetype p = markerCandidates.next(0); p + kMarkerLength <= size;
       p = markerCandidates.next(p + 1)) {
    if (matchesFolded(t, p, "URL_ENCODED_FMT_STREAM_MAP\"", kMarkerLength, fold)) {
      marker = p;
      break;
    }
  }
  if (marker < 0) return choice;
  choice.markerFound = true;

  std::array<SlotEntry, kItagSlots.size()> slotEntries;
  EntryScanner scanner(t, size);
  const qsizetype lastAnchor = size - kTailSkipped - 1;
  CandidateFinder anchorCandidates(text, fold);
  for (qsizetype q = anchorCandidates.next(marker + 3); q <= lastAnchor;
       q = anchorCandidates.next(q + 1)) {
    if (!matchesFolded(t, q, "URL=HTTP%3A%2F%2F", kAnchorLength, fold)) continue;
    const qsizetype end = scanner.entryEnd(q);
    const bool decodes = scanner.decodes(q, end);
    const int slot = decodes ? scanner.decodedItag(q, end) : scanner.rawItag(q, end);
    if (slot >= 0) slotEntries[static_cast<size_t>(slot)] = {q, end, decodes};
  }

  for (size_t i = 0; i < slotEntries.size(); ++i) {
    if (slotEntries[i].begin >= 0) choice.itagEntries[i] = entryText(text, slotEntries[i]);
  }
  for (const int itag : kItagPriority) {
    const auto at = std::find(kItagSlots.begin(), kItagSlots.end(), itag);
    const QString &entry = choice.itagEntries[static_cast<size_t>(at - kItagSlots.begin())];
    if (slotEntries[static_cast<size_t>(at - kItagSlots.begin())].begin < 0) continue;
    choice.found = true;
    choice.itag = itag;
    choice.streamAddress = entry.mid(4);
    break;
  }
  return choice;
}

}  // namespace quillon
