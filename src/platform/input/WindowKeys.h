#pragma once
#include "platform/engine/Event.h"

struct SDL_KeyboardEvent;

/// The keys that work the window itself on every screen: F11 toggles full screen, F12 takes a
/// screenshot. They are fixed (not rebindable) and raised once per press, key repeat ignored;
/// the app decides what they do.
class WindowKeys {
  public:
    /// F11 went down.
    static inline Event<> FullscreenToggleRequested;
    /// F12 went down.
    static inline Event<> ScreenshotRequested;

    /// Looks at one key press (the input system calls this for every key-down).
    static void OnKeyDown(const SDL_KeyboardEvent& key);
};
