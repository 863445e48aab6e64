#pragma once
#include <memory>

#include "platform/engine/Time.h"

/// The clock of a recorded or replayed run. Its time is the sum of the frames' steps, added in
/// the same order either way, so a replay that steps by the recorded steps reads exactly the
/// times the recorded run read. Recording: each step is how far the source clock (the wall
/// clock, or a stepped one) moved since the last frame. Replaying: the steps are set from the
/// script's frame commands.
class FrameClock : public Clock {
  public:
    /// source: the clock to follow while recording; nullptr replays (SetStep).
    explicit FrameClock(std::unique_ptr<Clock> source, double step = 1.0 / 60.0)
        : source_(std::move(source)), step_(step) {}

    double Now() override { return now_; }
    void BeginFrame() override {
        if (source_) {
            source_->BeginFrame();
            step_ = source_->Now() - now_;
        }
        now_ += step_;
    }
    /// The step the last frame took.
    double Step() const { return step_; }
    /// Replay: the step of the frames from the next on.
    void SetStep(double step) { step_ = step; }

  private:
    std::unique_ptr<Clock> source_;
    double step_;
    double now_ = 0.0;
};
