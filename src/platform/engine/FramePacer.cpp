#include "platform/engine/FramePacer.h"

#include <thread>

void FramePacer::SetCap(int framesPerSecond) {
    cap_ = framesPerSecond > 0 ? framesPerSecond : 0;
    period_ =
        cap_ > 0
            ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap_))
            : Clock::duration{};
    started_ = false;
}

FramePacer::Clock::time_point FramePacer::NextFrameAt(Clock::time_point now) {
    if (cap_ == 0) return now;
    if (!started_) {
        started_ = true;
        next_ = now;
    }
    next_ += period_;
    // More than a frame behind: the lost time is not made up with a burst of frames.
    if (next_ + period_ < now) next_ = now;
    return next_;
}

void FramePacer::WaitForNextFrame() {
    const Clock::time_point now = Clock::now();
    const Clock::time_point next = NextFrameAt(now);
    if (next > now) std::this_thread::sleep_until(next);
}
