/*
 * Counts the logged requests whose "path" field equals the given path and query exactly.
 */
#include "site_log.h"

#include "tests/support/demo_site.h"

int RequestCount(const quillon::test::DemoSite &site, const QString &pathAndQuery) {
  int count = 0;
  for (const QJsonValue &request : site.requests()) {
    if (request.toObject().value(QStringLiteral("path")).toString() == pathAndQuery) ++count;
  }
  return count;
}
