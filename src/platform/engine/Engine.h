#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Time.h"

/// The frame loop: poll input, pump HTTP, physics steps for the scaled time, Start/Update,
/// routines, LateUpdate, render, end of frame (destroys, scene loads). Subsystems hook into
/// their stage; the engine itself knows none of them.
class Engine {
  public:
    enum class Stage { Input, Network, Physics, Render };

    explicit Engine(std::unique_ptr<Clock> clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (one per process), or nullptr.
    static Engine* Current();

    /// Adds work to a stage; returns an id for RemoveHook.
    int AddHook(Stage stage, std::function<void()> fn);
    void RemoveHook(int id);

    /// Runs one frame.
    void RunFrame();
    /// Runs frames until the condition holds or maxFrames have run; true when it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    /// Runs exactly n frames.
    void RunFrames(int n);

    Clock& GetClock() { return *clock_; }
    /// The clock as a stepped one, or nullptr on the wall clock.
    SteppedClock* Stepped() { return dynamic_cast<SteppedClock*>(clock_.get()); }

    bool QuitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

  private:
    struct Hook {
        int id;
        Stage stage;
        std::function<void()> fn;
    };
    void RunStage(Stage stage);

    std::unique_ptr<Clock> clock_;
    std::vector<Hook> hooks_;
    int nextHook_ = 1;
    double lastReal_ = 0.0;
    bool quit_ = false;
};
