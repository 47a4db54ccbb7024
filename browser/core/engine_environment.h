#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

namespace quillon::browser {

// The environment the embedded web engine needs on this machine, given the
// process's effective user id and the variables already set:
// - as root the engine's sandbox cannot start and the engine exits at once,
//   so QTWEBENGINE_DISABLE_SANDBOX=1 (unless already set);
// - QTWEBENGINE_CHROMIUM_FLAGS gains the switches that keep the engine from
//   reaching out to services of its own (background updates, pings, crash
//   upload); flags already set are kept, first.
// Returns the variables to set, name and value.
QList<QPair<QByteArray, QByteArray>> WebEngineEnvironment(unsigned effectiveUserId,
                                                          const QByteArray &disableSandbox,
                                                          const QByteArray &chromiumFlags);

// Sets WebEngineEnvironment() for this process. REQUIRES: called before the
// QApplication is made (the engine reads the variables when it starts).
void PrepareWebEngineEnvironment();

}  // namespace quillon::browser
