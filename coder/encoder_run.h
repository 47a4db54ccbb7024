#pragma once

#include "coder/line_translation.h"

namespace coder {

// Runs ffmpeg for the plan, passing its console output through the progress
// filter onto coder's standard error, and for an AMR plan also runs the
// audio decoder and encodes its PCM into the AMR stream ffmpeg muxes.
// Returns ffmpeg's exit status (128 + signal when it was killed).
int RunEncoder(const EncoderPlan &plan);

}  // namespace coder
