#pragma once
#include <optional>

/// `--autoplay` without `--planet`: the first run played by a bot. On the hero choice it taps
/// one of the ready-made heroes' CHOOSE controls (picked with the game's random source, so
/// `--seed` decides), plays "Scenes/Tutorial" to its portal, takes the completed panel's
/// MAIN MENU and ends the run once the hub is open, with one line
///   autoplay: tutorial completed in <s> s              (exit 0)
///   autoplay: tutorial failed: <reason>                (exit 1)
/// When the boot goes straight to the hub (the tutorial was done before) it ends with
///   autoplay: the hub is open                          (exit 0)
class FirstRunAutoplay {
  public:
    static void Install();
    /// Called by the app after every frame.
    static void AfterFrame();
    static std::optional<int> ExitCode();
    static void Reset();
};
