#include "downloader/process/waitable_timer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace quillon {

void clsWaitableTimer::Wait(int MilliSeconds) {
  if (MilliSeconds <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  // The dispatcher sleeps until an event or the timer arrives, so waiting
  // costs no processor time. processEvents is used rather than a nested
  // QEventLoop because a loop refuses to run once the application is
  // quitting, and the pause must last its full time even then.
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  timer.start(MilliSeconds);
  while (timer.isActive()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace quillon
