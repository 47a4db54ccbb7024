#pragma once

#include <QString>

namespace quillon::test {
class DemoSite;
}

// How many GETs of exactly this path and query the demo site has served.
int RequestCount(const quillon::test::DemoSite &site, const QString &pathAndQuery);
inline bool Requested(const quillon::test::DemoSite &site, const QString &pathAndQuery) {
  return RequestCount(site, pathAndQuery) > 0;
}
