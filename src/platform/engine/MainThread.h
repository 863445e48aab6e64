#pragma once
#include <functional>

/// Work posted from other threads to run on the main thread at the start of the next frame.
class MainThread {
  public:
    /// Thread-safe; the function runs on the main thread, in posting order.
    static void Post(std::function<void()> fn);
    /// Runs everything posted so far (frame loop only).
    static void Drain();
};
