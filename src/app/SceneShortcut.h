#pragma once
#include <optional>
#include <string>

/// The developer option `--scene PATH`: once the boot has brought the services up (the hub or
/// the hero choice shows), opens that scene, so screens no flow leads to (the classic ones) can
/// be used and tested. An unknown path ends the run with exit code 2.
class SceneShortcut {
  public:
    static void Install(std::string path);
    /// Called by the app after every frame.
    static void AfterFrame();
    static std::optional<int> ExitCode();
    static void Reset();
};
