#pragma once
#include <string>

#include "app/InputScript.h"

class Renderer;

/// Plays an input script against the running game, one step before each frame: commands run
/// in order until one has to wait (frames, seconds, a scene or an object).
class InputScriptRunner {
  public:
    InputScriptRunner(InputScript script, Renderer& renderer, std::string screenshotDir);

    /// Runs the commands due before this frame. False once a command failed (error() says
    /// which line and why); the run should then end.
    bool BeforeFrame();
    /// True once every command has run.
    bool Done() const { return next_ >= script_.Commands().size(); }
    bool QuitRequested() const { return quit_; }
    const std::string& Error() const { return error_; }

    /// A wait for a scene or object gives up after this much engine real time.
    static constexpr double kWaitTimeoutSeconds = 600.0;

  private:
    bool Fail(const InputCommand& c, const std::string& why);
    bool Run(const InputCommand& c);  // false: wait (or failed)

    InputScript script_;
    Renderer& renderer_;
    std::string screenshotDir_;
    size_t next_ = 0;
    bool waiting_ = false;
    long framesLeft_ = 0;
    double until_ = 0.0;
    bool quit_ = false;
    std::string error_;
};
