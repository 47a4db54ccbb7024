#pragma once

#include <string>

namespace coder {

// Rewrites ffmpeg's console output into the dialect the conversion progress
// reader expects: the first "Duration: HH:MM:SS.xx," line (the input's) is
// kept, later ones (further inputs) are dropped, and every "time=HH:MM:SS.xx"
// field becomes "time=<seconds>" with two decimals, still ended by a blank.
// All other text passes unchanged, line ends ("\r" or "\n") included.
class ProgressFilter final {
 public:
  // Takes the next bytes of ffmpeg's output; returns what to print now.
  std::string feed(const std::string &bytes);
  // Returns the rest (an unterminated last line) once ffmpeg's output ended.
  std::string finish();

 private:
  std::string rewriteLine(const std::string &line);

  std::string m_pending;
  bool m_durationSeen = false;
};

// "[-]H:MM:SS.xx" as seconds with two decimals ("83.25"); a negative or
// unreadable value (ffmpeg prints both before the first frame) gives "0.00".
std::string SecondsText(const std::string &clock);

}  // namespace coder
