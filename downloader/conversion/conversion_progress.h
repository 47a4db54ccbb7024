#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The encoder's progress, read from one piece of its console output.
namespace quillon {

struct ConversionProgress {
  // `EncodeDuration` after the piece: the input's length in whole seconds,
  // 0 while unknown.
  qint32 encodeDuration = 0;
  // The share done, 0..100, when the piece carried a "time=" field and the
  // duration is known; nullopt: leave the displays as they are.
  std::optional<int> percent;
  // "37%" for percent 37; empty when percent is nullopt.
  QString percentText() const;
};

// The handler of one output piece, given `EncodeDuration` before it. While the
// duration is 0 it is read from the "Duration: " token (h:m:s, the sum rounded
// halves to even); the elapsed time is the leading number of the "time="
// field(s), rounded to whole seconds, and the share is 100 x t / duration
// rounded down, 100 at most. A token split across pieces is not seen. Pure.
ConversionProgress HandleEncoderOutput(QStringView piece, qint32 encodeDuration);

}  // namespace quillon
