#pragma once
#include <chrono>
#include <cstdint>

/// Where real time comes from: the wall clock in the game, a stepped clock in tests and
/// headless runs.
class Clock {
  public:
    virtual ~Clock() = default;
    /// Seconds since the clock was created.
    virtual double Now() = 0;
    /// Called once at the start of every frame; a stepped clock advances here.
    virtual void BeginFrame() {}
};

/// The machine's monotonic clock.
class WallClock : public Clock {
  public:
    WallClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

  private:
    std::chrono::steady_clock::time_point start_;
};

/// Advances by a fixed step per frame, however fast frames run.
class SteppedClock : public Clock {
  public:
    explicit SteppedClock(double step) : step_(step) {}
    double Now() override { return now_; }
    void BeginFrame() override { now_ += step_; }
    /// Moves real time on by extra seconds (tests).
    void Advance(double seconds) { now_ += seconds; }
    double Step() const { return step_; }

  private:
    double step_;
    double now_ = 0.0;
};

/// Frame timing, sampled once per frame by the frame loop (main thread only).
struct Time {
    /// Scaled seconds of this frame (0 while timeScale is 0), capped by maximumDeltaTime.
    static inline float deltaTime = 0.0f;
    /// Real seconds of this frame, capped by maximumDeltaTime.
    static inline float unscaledDeltaTime = 0.0f;
    /// Multiplier of game time; 0 stops it (panels, pause). Real-time waits go on.
    static inline float timeScale = 1.0f;
    /// Game seconds since start (scaled).
    static inline double time = 0.0;
    /// Real seconds since start, unscaled and uncapped.
    static inline double realtimeSinceStartup = 0.0;
    /// Frames begun since start.
    static inline int64_t frameCount = 0;
    /// The physics step in game seconds.
    static inline float fixedDeltaTime = 0.02f;
    /// One frame never counts as longer than this, so a hitch is not a burst.
    static inline float maximumDeltaTime = 0.1f;

    /// Back to the values at start (tests).
    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = realtimeSinceStartup = 0.0;
        frameCount = 0;
    }
};
