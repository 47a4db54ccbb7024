#pragma once

#include <cstddef>
#include <string>

namespace coder {

// Encodes 8000 Hz mono 16-bit PCM (host byte order) into the AMR narrowband
// storage format ("#!AMR\n" and one frame per 20 ms), with the codec library.
class AmrWriter final {
 public:
  explicit AmrWriter(int mode);
  ~AmrWriter();
  AmrWriter(const AmrWriter &) = delete;
  AmrWriter &operator=(const AmrWriter &) = delete;

  bool valid() const { return m_state != nullptr; }
  // Takes PCM bytes in any split; returns the encoded bytes ready so far
  // (the file header comes with the first call).
  std::string feed(const char *bytes, size_t count);
  // Pads the last partial frame with silence and returns its encoding.
  std::string finish();

 private:
  std::string encodeFrame(const short *samples);

  void *m_state = nullptr;
  int m_mode;
  bool m_headerDone = false;
  std::string m_pending;
};

}  // namespace coder
