#pragma once
#include <cstdint>
#include <optional>

/// The developer shortcut `--planet ID --level N [--autoplay]`: once the boot has brought the
/// services up, selects that planet and level and opens "Scenes/Level"; with autoplay, a bot
/// plays it and ends the run with one line
///   autoplay: <planet> <level> completed in <s> s      (exit 0)
///   autoplay: <planet> <level> failed: <reason>        (exit 1)
class DevShortcut {
  public:
    /// Arms the shortcut (called by the app after start-up; planet id from 0, level from 1).
    /// With a seed, the random source restarts from it as the level opens, so a level's run
    /// does not depend on how many frames the boot took.
    /// With doubleRewards the bot doubles the stage rewards with an advertisement.
    static void Install(int planetId, int levelNumber, bool autoplay,
                        std::optional<uint64_t> seed = std::nullopt, bool doubleRewards = false);
    /// Called by the app after every frame; drives the shortcut's steps.
    static void AfterFrame();
    /// Set once the run should end, with its exit code.
    static std::optional<int> ExitCode();
    /// Forgets everything (between runs in one process).
    static void Reset();
};
