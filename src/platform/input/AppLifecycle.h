#pragma once
#include "platform/engine/Event.h"

/// What the operating system tells the app about its life, raised by the input system so the
/// game can pause, save and go quiet. WillEnterBackground and Terminating come through SDL's
/// event filter, at the moment SDL learns of them (mobile systems may suspend or end the app
/// right after); the others come with the frame's events on the main thread.
class AppLifecycle {
  public:
    /// The window lost the keyboard focus or was minimised (raised once until focus returns).
    static inline Event<> FocusLost;
    /// The window has the focus again.
    static inline Event<> FocusGained;
    /// The app is about to go to the background.
    static inline Event<> WillEnterBackground;
    /// The app is back in the foreground.
    static inline Event<> DidEnterForeground;
    /// The system runs short of memory: free what can be made again. Comes with the frame's
    /// events, because the caches it frees belong to the main thread.
    static inline Event<> LowMemory;
    /// The system is ending the app.
    static inline Event<> Terminating;
    /// The user closed the window or asked to quit; the engine stops after this frame.
    static inline Event<> QuitRequested;

    /// False between FocusLost and FocusGained.
    static bool HasFocus() { return focused; }
    /// True between WillEnterBackground and DidEnterForeground.
    static bool InBackground() { return background; }
    /// True while the player is not looking at the game: no focus, or in the background.
    static bool Away() { return !focused || background; }

    /// Routes one lifecycle happening (the input system calls these).
    static void NotifyFocus(bool hasFocus);
    static void NotifyBackground(bool inBackground);
    /// Back to focused and in the foreground (between runs in one process).
    static void Reset();

  private:
    static inline bool focused = true;
    static inline bool background = false;
};
