#pragma once
#include <cstdint>
#include <functional>
#include <vector>

union SDL_Event;

/// The player's controls as the game reads them, merged from the keyboard (by scancode, through
/// KeyBindings: arrows or A/D move, Space/W/Up jump, Escape pauses, unless the player chose
/// other keys; the phone's Back key always pauses), game controllers (left stick or d-pad,
/// south button jumps, Start pauses) and the script layer that tests and input scripts drive.
/// Mouse and touch go to the UI (UiSystem); mouse events SDL makes from touches are ignored so
/// one touch is one press. Fed once per frame in the engine's Input stage; main thread only.
class Input {
  public:
    /// Horizontal axis in [-1, 1]: keys, d-pad, stick and script axis added and clamped.
    static float Horizontal();
    /// True while any jump control is held.
    static bool JumpHeld();
    /// True in the one frame a jump control went down (a tap shorter than a frame counts).
    static bool JumpPressedThisFrame();
    /// True in the frame Escape / Back / Start went down.
    static bool PausePressedThisFrame();

    /// The keys and pad buttons that work a panel: confirm (Enter, pad south), cancel (Escape,
    /// Back, pad east), previous (Left, Up, d-pad left/up) and next (Right, Down, Tab, d-pad
    /// right/down).
    enum class MenuKey { Confirm = 0, Cancel = 1, Previous = 2, Next = 3 };
    /// True in the frame that menu key went down.
    static bool MenuPressedThisFrame(MenuKey key);
    /// Script layer: presses a menu key once; it shows in the next frame's MenuPressedThisFrame.
    static void PressScriptMenuKey(MenuKey key);

    /// Script layer: holds the axis at a value (clamped to [-1, 1]; 0 lets go).
    static void SetScriptAxis(float value);
    /// Script layer: holds or releases jump; a press shows in the next frame's
    /// JumpPressedThisFrame.
    static void SetScriptJump(bool held);

    /// True while the key (an SDL_Scancode) is held.
    static bool KeyHeld(int scancode);
    /// Game controllers seen and not yet unplugged.
    static int ControllerCount();

    /// Takes one SDL event (the input system's poll, or tests): keys, buttons, sticks,
    /// hot-plug, pointers to the UI, window focus and quit.
    static void HandleEvent(const SDL_Event& event);
    /// Closes this frame's events: latches presses for the *PressedThisFrame reads. Called once
    /// per frame after the events.
    static void EndOfEvents();
    /// The next key pressed goes to `taken` (its scancode) instead of the game and the menus:
    /// the key-binding screen's "press a key". Escape, or a controller's east button or Back,
    /// cancel: `taken` gets kCaptureCancelled. Replaces a capture waiting.
    static constexpr int kCaptureCancelled = -1;
    static void CaptureNextKey(std::function<void(int scancode)> taken);
    static void CancelKeyCapture();
    static bool CapturingKey();

    /// Replay: an event to take in the next frame's input stage, before the device's events.
    static void Inject(const SDL_Event& event);
    /// The injected events, oldest first, emptying the list (the input system's poll).
    static std::vector<SDL_Event> TakeInjected();
    /// While a replay drives the game, the device's own key, pointer and pad events are dropped.
    static void SetReplaying(bool replaying);
    static bool Replaying();

    /// Back to nothing held, controllers closed, the default keys (between tests; at shutdown).
    static void Reset();
};
