#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// A line-based script that drives the game as a player would (tests, bug reports, demos).
///   seed N               the run's random seed (first command only; --seed wins)
///   wait-frames N        run N frames
///   wait-seconds S       run frames until S seconds of real (engine-clock) time have passed
///   wait-scene PATH      run frames until that scene is active
///   wait-object PATH     run frames until an active object exists at that path
///   tap PATH             press and release the UI widget at that object path
///   axis X               hold the joystick at X in [-1, 1]
///   press jump | release jump
///   screenshot FILE      write the current frame as PNG (relative to the screenshot folder)
///   quit                 end the run (the store is saved)
/// and what a recording (--record) writes: the raw input the game saw, delivered in the next
/// frame's input stage as if it came from the device, and the frames with their clock steps:
///   frame DT             run one frame whose clock step is DT seconds
///   key-down SC [MOD [REPEAT]] | key-up SC [MOD]       SDL scancode number, modifier bits
///   mouse-down X Y | mouse-up X Y | mouse-move X Y     left button, window pixels
///   wheel X Y [FLIPPED]
///   finger-down ID X Y | finger-move ID X Y | finger-up ID X Y   X, Y as fractions
///   pad-button ID BUTTON 1|0 | pad-axis ID AXIS VALUE | pad-removed ID
///   focus lost | focus gained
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
        Quit,
        Seed,
        Frame,
        Event  ///< a raw input event: text is its verb ("key-down", ...), args its numbers
    };
    Kind kind;
    int line = 0;
    double number = 0.0;
    std::string text;
    std::vector<double> args;
};

class InputScript {
  public:
    /// Parses the text; on a bad line returns nullopt and sets error to "<name>:<line>: ...".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& name,
                                            std::string& error);
    /// Reads and parses a file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<InputCommand>& Commands() const { return commands_; }
    /// The seed the script starts with, if it names one.
    std::optional<uint64_t> Seed() const { return seed_; }
    /// True when the script steps the clock itself (it has frame commands): a recording.
    bool StepsTheClock() const;

  private:
    std::vector<InputCommand> commands_;
    std::optional<uint64_t> seed_;
};
