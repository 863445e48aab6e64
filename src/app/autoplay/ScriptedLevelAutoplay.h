#pragma once

/// `--autoplay` without `--planet/--level`: each time the player's way (an input script, or
/// the menus) opens "Scenes/Level", a bot plays that level and says how it went with one line
///   autoplay: <planet> <level> completed in <s> s | failed: <reason>
/// and then leaves the level's panels to the script; the run goes on.
class ScriptedLevelAutoplay {
  public:
    /// Called by the app after every frame.
    static void AfterFrame();
    /// Forgets the level being played (between runs in one process).
    static void Reset();
};
