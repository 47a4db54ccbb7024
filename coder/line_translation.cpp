#include "coder/line_translation.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace coder {
namespace {

// A decimal number: digits with at most one decimal point, at least one digit.
bool IsPlainNumber(const std::string &text) {
  bool digit = false;
  bool point = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

std::string WithoutKiloSuffix(const std::string &value) {
  std::string number = value;
  while (!number.empty() && (number.back() == 'k' || number.back() == 'K')) number.pop_back();
  return number;
}

}  // namespace

std::string KbitValue(const std::string &value) {
  const std::string number = WithoutKiloSuffix(value);
  return IsPlainNumber(number) ? number + "k" : value;
}

int AmrModeFor(const std::string &value) {
  const std::string number = WithoutKiloSuffix(value);
  if (!IsPlainNumber(number)) return kAmrDefaultMode;
  const double kbits = std::strtod(number.c_str(), nullptr);
  int best = 0;
  for (int mode = 1; mode < static_cast<int>(std::size(kAmrModeKbits)); ++mode) {
    if (std::fabs(kAmrModeKbits[mode] - kbits) < std::fabs(kAmrModeKbits[best] - kbits)) {
      best = mode;
    }
  }
  return best;
}

EncoderPlan TranslateLine(const std::vector<std::string> &args) {
  EncoderPlan plan;
  bool amr = false;
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "-acodec" && args[i + 1] == "libamr_nb") amr = true;
  }
  plan.amr = amr;

  // ffmpeg must never read the terminal: a conversion started from a shell in
  // the background would stop, and a keystroke would end it.
  std::vector<std::string> &out = plan.ffmpegArgs;
  out = {"-nostdin", "-hide_banner"};
  std::string input;
  bool inputSeen = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string &arg = args[i];
    if (i + 1 == args.size()) {  // the output file
      out.push_back(arg);
      break;
    }
    const std::string &value = args[i + 1];
    if (arg == "-b") {
      out.insert(out.end(), {"-b:v", KbitValue(value)});
      ++i;
    } else if (arg == "-ab") {
      if (amr) {
        plan.amrMode = AmrModeFor(value);
      } else {
        out.insert(out.end(), {"-b:a", KbitValue(value)});
      }
      ++i;
    } else if (amr && (arg == "-acodec" || arg == "-ar" || arg == "-ac")) {
      // The AMR audio is always 8000 Hz mono; it is made beside ffmpeg.
      ++i;
    } else if (arg == "-i") {
      out.insert(out.end(), {arg, value});
      ++i;
      if (!inputSeen) {
        inputSeen = true;
        input = value;
        if (amr) {
          // The audio arrives far ahead of the video it goes with.
          out.insert(out.end(), {"-thread_queue_size", "1024", "-f", "amr", "-i",
                                 "pipe:" + std::to_string(kAmrInputFd), "-map", "0:V:0?", "-map",
                                 "1:a:0", "-c:a", "copy"});
        }
      }
    } else {
      out.push_back(arg);
    }
  }
  if (amr) {
    plan.audioArgs = {"-nostdin", "-hide_banner", "-loglevel", "error", "-i",
                      input,      "-vn",          "-ac",       "1",     "-ar",
                      "8000",     "-f",           "s16le",     "pipe:1"};
  }
  return plan;
}

}  // namespace coder
