#pragma once
#include <optional>
#include <string>
#include <vector>

/// A line-based script that drives the game as a player would (tests, bug reports, demos).
///   wait-frames N        run N frames
///   wait-seconds S       run frames until S seconds of real (engine-clock) time have passed
///   wait-scene PATH      run frames until that scene is active
///   wait-object PATH     run frames until an active object exists at that path
///   tap PATH             press and release the UI widget at that object path
///   axis X               hold the joystick at X in [-1, 1]
///   press jump | release jump
///   screenshot FILE      write the current frame as PNG (relative to the screenshot folder)
///   quit                 end the run (the store is saved)
/// Blank lines and lines starting with '#' are ignored.
struct InputCommand {
    enum class Kind {
        WaitFrames,
        WaitSeconds,
        WaitScene,
        WaitObject,
        Tap,
        Axis,
        PressJump,
        ReleaseJump,
        Screenshot,
        Quit
    };
    Kind kind;
    int line = 0;
    double number = 0.0;
    std::string text;
};

class InputScript {
  public:
    /// Parses the text; on a bad line returns nullopt and sets error to "<name>:<line>: ...".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    /// Reads and parses a file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<InputCommand>& Commands() const { return commands_; }

  private:
    std::vector<InputCommand> commands_;
};
