#pragma once
#include <chrono>

/// Holds a frame loop to a frame-rate cap: after each frame, the time the next one may start.
/// A loop that falls behind (a slow frame, a stop in a debugger) starts again from now rather
/// than racing to catch up. A cap of 0 paces nothing.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    /// Frames per second at most; 0: unlimited. Takes effect from the next frame.
    void SetCap(int framesPerSecond);
    int Cap() const { return cap_; }

    /// Called once a frame is done, at `now`: when the next frame may start (`now` itself when
    /// nothing is paced).
    Clock::time_point NextFrameAt(Clock::time_point now);

    /// Waits until NextFrameAt(now); the loop's own call.
    void WaitForNextFrame();

  private:
    int cap_ = 0;
    Clock::duration period_{};
    Clock::time_point next_{};
    bool started_ = false;
};
