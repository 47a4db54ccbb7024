/*
 * Works out which web-engine environment variables this process needs and sets them before the
 * engine starts. WebEngineEnvironment only computes the pairs from its three inputs.
 * PrepareWebEngineEnvironment feeds it geteuid() and the current values, then writes each returned
 * pair with qputenv.
 */
#include "browser/core/engine_environment.h"

#include <QtGlobal>

#include <unistd.h>

namespace quillon::browser {
namespace {

// The page is the only thing the engine should fetch: no component or
// safe-browsing updates, no hyperlink-auditing pings, no crash reports.
constexpr const char *kQuietSwitches[] = {
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-domain-reliability",
    "--disable-breakpad",
    "--no-pings",
};

}  // namespace

QList<QPair<QByteArray, QByteArray>> WebEngineEnvironment(unsigned effectiveUserId,
                                                          const QByteArray &disableSandbox,
                                                          const QByteArray &chromiumFlags) {
  QList<QPair<QByteArray, QByteArray>> result;
  // qgetenv gives an empty array both for an unset variable and for one set to empty, so either
  // counts as not set here.
  if (effectiveUserId == 0 && disableSandbox.isEmpty())
    result.append({QByteArrayLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QByteArrayLiteral("1")});

  QByteArray flags = chromiumFlags.trimmed();
  const QList<QByteArray> present = flags.split(' ');
  // Existing flags stay first and missing switches follow in table order: "--no-pings" becomes
  // "--no-pings --disable-background-networking --disable-component-update
  // --disable-domain-reliability --disable-breakpad".
  for (const char *flag : kQuietSwitches) {
    if (present.contains(QByteArray(flag))) continue;
    if (!flags.isEmpty()) flags += ' ';
    flags += flag;
  }
  // No flags pair is returned when nothing was added and the value had no surrounding blanks; a
  // value that only needed trimming is still returned, trimmed.
  if (flags != chromiumFlags)
    result.append({QByteArrayLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), flags});
  return result;
}

void PrepareWebEngineEnvironment() {
  const auto variables = WebEngineEnvironment(geteuid(), qgetenv("QTWEBENGINE_DISABLE_SANDBOX"),
                                              qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
  for (const auto &[name, value] : variables) qputenv(name.constData(), value);
}

}  // namespace quillon::browser
