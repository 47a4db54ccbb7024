#pragma once

#include <QNetworkAccessManager>

#include "downloader/analysis/page_view.h"
#include "downloader/process/dos_outputs.h"
#include "downloader/transfer/stream_transfer.h"

namespace quillon {

// The controls the main window owns for the life of the program and hands to
// the pipeline: the hidden page view `wb` of the page analysis, the transfer
// `Inet1` and the console runner `ffmpegDOS`, over one network access manager.
struct PipelineParts final {
  PipelineParts() = default;
  Q_DISABLE_COPY_MOVE(PipelineParts)

  QNetworkAccessManager network;
  PageView wb{&network};
  StreamTransfer Inet1{&network};
  DOSOutputs ffmpegDOS;
};

}  // namespace quillon
