/*
 * Splits ffmpeg's output into lines and reworks them one at a time: feed keeps an unterminated
 * tail in m_pending and passes each line ended by "\r" or "\n" to takeLine. takeLine holds early
 * lines in m_held until the first duration line, then releases them behind it, and rewrites time
 * fields through rewriteTime and SecondsText. finish sends the tail through the same path and
 * releases anything still held.
 */
#include "coder/progress_filter.h"

#include <cstdio>
#include <cstdlib>

namespace coder {

std::string SecondsText(const std::string &clock) {
  double seconds = 0;
  size_t start = 0;
  int fields = 0;
  // Reads three colon-separated fields, folding each in by 60: "00:01:23.25" gives 0, 1, then
  // 83.25. An empty, signed or trailing-text field, or fewer than three fields, gives "0.00".
  while (start <= clock.size() && fields < 3) {
    const size_t colon = clock.find(':', start);
    const std::string field =
        clock.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (field.empty()) return "0.00";
    char *end = nullptr;
    const double value = std::strtod(field.c_str(), &end);
    if (*end != '\0' || field[0] == '-' || field[0] == '+') return "0.00";
    seconds = seconds * 60 + value;
    ++fields;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  if (fields != 3) return "0.00";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", seconds);
  return text;
}

namespace {
// Beyond this much text before any duration, the input has none to give.
constexpr size_t kMaxHeld = 64 * 1024;

bool EndsInputDescription(const std::string &line) {
  return line.rfind("Stream mapping:", 0) == 0 || line.rfind("Output #", 0) == 0 ||
         line.find("time=") != std::string::npos;
}
}  // namespace

std::string ProgressFilter::takeLine(const std::string &line) {
  if (line.find("Duration: ") != std::string::npos) {
    if (m_durationSeen) return {};
    m_durationSeen = true;
    m_holding = false;
    std::string out = line + m_held;
    m_held.clear();
    return out;
  }
  // Holding ends at the line that closes the input description, or once 64 KB is held; the held
  // lines then go out ahead of that line.
  if (m_holding && !EndsInputDescription(line) && m_held.size() < kMaxHeld) {
    m_held += line;
    return {};
  }
  m_holding = false;
  std::string out = std::move(m_held) + rewriteTime(line);
  m_held.clear();
  return out;
}

std::string ProgressFilter::rewriteTime(const std::string &line) {
  const size_t field = line.find("time=");
  if (field == std::string::npos) return line;
  const size_t value = field + 5;
  // The value ends at a blank, else at the line end: "time=00:00:05.50\r" becomes "time=5.50 \r".
  size_t end = line.find(' ', value);
  if (end == std::string::npos) {
    end = line.find_first_of("\r\n", value);
    if (end == std::string::npos) end = line.size();
  }
  std::string rewritten = line.substr(0, value) + SecondsText(line.substr(value, end - value));
  // The reader takes the field up to the next blank: make sure there is one.
  if (end == line.size() || line[end] != ' ') rewritten += ' ';
  return rewritten + line.substr(end);
}

std::string ProgressFilter::feed(const std::string &bytes) {
  m_pending += bytes;
  std::string out;
  size_t start = 0;
  for (;;) {
    const size_t end = m_pending.find_first_of("\r\n", start);
    if (end == std::string::npos) break;
    out += takeLine(m_pending.substr(start, end + 1 - start));
    start = end + 1;
  }
  m_pending.erase(0, start);
  return out;
}

std::string ProgressFilter::finish() {
  std::string rest = m_pending.empty() ? std::string() : takeLine(m_pending);
  rest = std::move(m_held) + rest;
  m_held.clear();
  m_pending.clear();
  return rest;
}

}  // namespace coder
