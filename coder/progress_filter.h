#pragma once

#include <string>

namespace coder {

// Rewrites ffmpeg's console output into the dialect the conversion progress
// reader expects:
// - the first "Duration: HH:MM:SS.xx," line (the input's) comes first of all:
//   the lines ffmpeg prints before it are held back and follow it. The reader
//   takes the output in pieces and sees a token only when one piece holds it
//   whole; at the very start it always does. Later duration lines (further
//   inputs) are dropped.
// - every "time=HH:MM:SS.xx" field becomes "time=<seconds>" with two
//   decimals, still ended by a blank.
// All other text passes unchanged, line ends ("\r" or "\n") included.
class ProgressFilter final {
 public:
  // Takes the next bytes of ffmpeg's output; returns what to print now.
  std::string feed(const std::string &bytes);
  // Returns the rest (an unterminated last line) once ffmpeg's output ended.
  std::string finish();

 private:
  std::string takeLine(const std::string &line);
  static std::string rewriteTime(const std::string &line);

  std::string m_pending;  // an unterminated line
  std::string m_held;     // lines printed before the duration
  bool m_durationSeen = false;
  bool m_holding = true;
};

// "[-]H:MM:SS.xx" as seconds with two decimals ("83.25"); a negative or
// unreadable value (ffmpeg prints both before the first frame) gives "0.00".
std::string SecondsText(const std::string &clock);

}  // namespace coder
