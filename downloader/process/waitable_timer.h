#pragma once

namespace quillon {

// The pause the console runner takes between two reads: it returns after the
// given time and lets the event loop dispatch pending events (timers, input,
// paints, other objects' signals) meanwhile. Anything may therefore run
// inside Wait, including code that starts another Wait.
class clsWaitableTimer final {
 public:
  clsWaitableTimer() = default;
  clsWaitableTimer(const clsWaitableTimer &) = delete;
  clsWaitableTimer &operator=(const clsWaitableTimer &) = delete;

  // REQUIRES: called on a thread that has a Qt event dispatcher (the UI thread).
  void Wait(int MilliSeconds);
};

}  // namespace quillon
