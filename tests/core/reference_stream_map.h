#pragma once

#include <QStringView>

#include "downloader/analysis/stream_map.h"

namespace quillon::testing {

// The stream-map search done the slow, literal way: every position compared
// afresh, every entry copied, decoded and searched on its own. The fast search
// must give exactly its results; tests, the fuzz target and the benchmark
// compare the two.
StreamChoice ReferenceAnalysePageText(QStringView pageText);

}  // namespace quillon::testing
