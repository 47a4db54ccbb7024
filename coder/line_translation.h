#pragma once

#include <string>
#include <vector>

// How one encoder command line, written for the old encoder the conversion
// lines were made for, maps onto today's ffmpeg.
//
// The lines say "-b 512" and "-ab 80" meaning kbit/s (today's ffmpeg reads
// bit/s), name the AMR narrowband encoder "libamr_nb" (which Debian's ffmpeg
// lacks), and expect the old "-b" to mean the video bitrate (today it sets
// every stream). Everything else is handed to ffmpeg as it stands.
namespace coder {

// AMR narrowband modes, in the order of the codec library's mode numbers.
inline constexpr double kAmrModeKbits[] = {4.75, 5.15, 5.9, 6.7, 7.4, 7.95, 10.2, 12.2};
inline constexpr int kAmrDefaultMode = 7;  // 12.2 kbit/s

struct EncoderPlan {
  // Arguments for the ffmpeg that writes the output (without the program name).
  std::vector<std::string> ffmpegArgs;
  // True when the line asks for AMR narrowband audio. The audio is then
  // decoded by a second ffmpeg to 8000 Hz mono PCM (audioArgs), encoded by
  // coder itself and handed to the first one on descriptor kAmrInputFd.
  bool amr = false;
  std::vector<std::string> audioArgs;
  int amrMode = kAmrDefaultMode;
};

inline constexpr int kAmrInputFd = 3;

// A bitrate as the old encoder read it: a plain number or a number followed
// by "k" (any number of them, as a "k" value picked for a line that appends
// its own "k" gives "4.75kk") is kbit/s and comes back as "<number>k".
// Anything else comes back unchanged for ffmpeg to judge.
std::string KbitValue(const std::string &value);

// The AMR mode nearest to an "-ab" value read as kbit/s; kAmrDefaultMode
// when the value is not a number.
int AmrModeFor(const std::string &value);

EncoderPlan TranslateLine(const std::vector<std::string> &args);

}  // namespace coder
