#pragma once
#include <cstdint>
#include <fstream>
#include <string>

union SDL_Event;

/// --record FILE: writes what the player does as an input script that replays the run with
/// --input-script. The script starts with the run's seed; then, frame by frame, the script
/// commands the run took (taps, axis, jump), the raw events the input layer took from the
/// devices (keys, mouse, fingers, pads, window focus), and "frame DT" with the frame's clock
/// step; after a frame in which another scene became active, "wait-scene PATH", where a replay
/// waits or catches up, since what leads to a scene (the boot's first answer from the backend)
/// can take a different number of frames in another run. It ends with "quit".
class InputRecorder {
  public:
    /// Creates the file and writes the header. False with error set when it cannot be written.
    bool Open(const std::string& path, uint64_t seed, const std::string& options,
              std::string& error);
    bool IsOpen() const { return out_.is_open(); }

    /// A command of the input script the run took, as a script line.
    void Command(const std::string& line);
    /// An event the input layer took (the input system's observer).
    void Event(const SDL_Event& event);
    /// After each frame: writes the frame with its clock step and any scene change.
    void EndOfFrame(double clockStep);
    /// Writes "quit" and closes the file.
    void Finish();

    /// The number formatting of a recording: enough digits to read back the same double.
    static std::string Exact(double value);

  private:
    std::ofstream out_;
    std::string path_;
    std::string scene_;
    const void* sceneObject_ = nullptr;
};

/// Counts the frames since the active scene last changed (checked after each frame).
class SceneFrames {
  public:
    void AfterFrame();
    long Count() const { return count_; }

  private:
    const void* scene_ = nullptr;
    long count_ = 0;
};

/// One log line of where the play stands: scene, frames in it, the hero's place and speed and
/// the coins, so a replay can be compared with its recording ("Play state: ...").
std::string PlayStateLine(long framesInScene);
