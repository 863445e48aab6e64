#pragma once
#include <string>

#include "platform/engine/Event.h"

/// The player's display settings, kept in the key-value store beside the volumes and applied
/// at once to the window (when there is one) and again at the next start:
///   "fullscreen"  int 1 / 0   fill the screen (default 0)
///   "vsync"       int 1 / 0   wait for the display's refresh (default 1)
///   "frame_cap"   int         frames per second at most, 0 for unlimited (default 0)
/// Changed by the settings pop-up and by F11; every change is announced with
/// DisplaySettingsUpdated. Like the volumes, a change is written with the store's next save
/// (leaving, going to the background, losing the focus). Main thread only.
class DisplaySettings {
  public:
    static constexpr const char* kFullscreenKey = "fullscreen";
    static constexpr const char* kVsyncKey = "vsync";
    static constexpr const char* kFrameCapKey = "frame_cap";
    /// The caps the pop-up steps through, in order; 0 is unlimited.
    static constexpr int kFrameCaps[] = {30, 60, 120, 144, 0};

    /// Raised after any display setting changed (and was applied).
    static inline Event<> DisplaySettingsUpdated;

    /// The full-screen state the player sees: the window's own when there is one (a run
    /// started with --fullscreen is full screen whatever is stored), else the stored one.
    static bool Fullscreen();
    /// The stored choice, for the window's start.
    static bool StoredFullscreen();
    /// Stores the choice and applies it to the window.
    static void SetFullscreen(bool on);
    /// F11: the other of Fullscreen().
    static void ToggleFullscreen();

    static bool Vsync();
    static void SetVsync(bool on);

    /// The stored cap; a stored value the game cannot use (negative, or under 10) reads as
    /// unlimited.
    static int FrameCap();
    static void SetFrameCap(int framesPerSecond);
    /// The cap after this one in kFrameCaps (the first after the last, or after a cap not in
    /// the list).
    static int NextFrameCap(int framesPerSecond);
    /// "60 FPS", or "UNLIMITED" for 0.
    static std::string FrameCapText(int framesPerSecond);
};
