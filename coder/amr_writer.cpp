/*
 * Turns PCM bytes arriving in any split into AMR storage bytes: feed keeps leftover bytes in
 * m_pending, encodes each whole 160-sample frame and emits the header only on its first call;
 * finish runs feed once more, then zero-pads and encodes what remains.
 */
#include "coder/amr_writer.h"

#include <cstring>

#include <opencore-amrnb/interf_enc.h>

namespace coder {
namespace {
constexpr size_t kFrameSamples = 160;  // 20 ms at 8000 Hz
constexpr size_t kFrameBytes = kFrameSamples * sizeof(short);
constexpr char kHeader[] = "#!AMR\n";
}  // namespace

AmrWriter::AmrWriter(int mode) : m_state(Encoder_Interface_init(0)), m_mode(mode) {}

AmrWriter::~AmrWriter() {
  if (m_state) Encoder_Interface_exit(m_state);
}

std::string AmrWriter::encodeFrame(const short *samples) {
  unsigned char frame[64];  // the largest frame (12.2 kbit/s) is 32 bytes
  const int size = Encoder_Interface_Encode(m_state, static_cast<Mode>(m_mode), samples, frame, 0);
  // A failed encode adds nothing, so that frame is skipped rather than ending the stream.
  return size > 0 ? std::string(reinterpret_cast<const char *>(frame), size) : std::string();
}

std::string AmrWriter::feed(const char *bytes, size_t count) {
  std::string out;
  if (!m_headerDone) {
    out.assign(kHeader, sizeof kHeader - 1);
    m_headerDone = true;
  }
  if (count > 0) m_pending.append(bytes, count);
  size_t used = 0;
  short samples[kFrameSamples];
  while (m_pending.size() - used >= kFrameBytes) {
    std::memcpy(samples, m_pending.data() + used, kFrameBytes);
    out += encodeFrame(samples);
    used += kFrameBytes;
  }
  // Erased once after the loop: 700 bytes held encode two 320-byte frames and keep 60.
  m_pending.erase(0, used);
  return out;
}

std::string AmrWriter::finish() {
  std::string out = feed(nullptr, 0);
  if (!m_pending.empty()) {
    short samples[kFrameSamples] = {};
    // Fewer than 320 bytes remain here, since feed has just taken every whole frame; the zeros
    // fill the rest.
    std::memcpy(samples, m_pending.data(), m_pending.size());
    out += encodeFrame(samples);
    m_pending.clear();
  }
  return out;
}

}  // namespace coder
