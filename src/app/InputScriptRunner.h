#pragma once
#include <optional>
#include <string>

#include "app/InputScript.h"

class FrameClock;
class InputRecorder;
class Renderer;

/// Plays an input script against the running game, one step before each frame: commands run
/// in order until one has to wait (frames, seconds, a scene or an object). A recording's raw
/// events go to the input layer for the next frame's input stage; its frame commands set the
/// clock's step. While a recording is in another scene than the replay (the replay's boot was
/// quicker), its frames up to the next wait-scene are passed over.
class InputScriptRunner {
  public:
    InputScriptRunner(InputScript script, Renderer& renderer, std::string screenshotDir);
    ~InputScriptRunner();
    InputScriptRunner(const InputScriptRunner&) = delete;
    InputScriptRunner& operator=(const InputScriptRunner&) = delete;

    /// The clock the frame commands step (required when the script has them).
    void SetClock(FrameClock* clock) { clock_ = clock; }
    /// Where the commands that move the player are written again (--record of a scripted run).
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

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
    bool Inject(const InputCommand& c);
    void Record(const std::string& line);

    InputScript script_;
    Renderer& renderer_;
    std::string screenshotDir_;
    size_t next_ = 0;
    bool waiting_ = false;
    long framesLeft_ = 0;
    double until_ = 0.0;
    bool quit_ = false;
    std::string error_;
    FrameClock* clock_ = nullptr;
    InputRecorder* recorder_ = nullptr;
    std::optional<std::string> recordedScene_;  // the scene the recording is in, once known
};
