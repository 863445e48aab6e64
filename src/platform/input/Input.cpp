/*
 * Turns SDL events and scripted input into input state, UI actions and lifecycle notices.
 * HandleEvent updates one shared State as events arrive: held keys and buttons are stored
 * directly, while new presses set latches. EndOfEvents has to follow a frame's events, because it
 * moves the latches into the pressed flags that the ThisFrame queries read. Keyboard, controllers
 * and script feed the same latches, so the queries do not tell them apart.
 */
#include "platform/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/AppLifecycle.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/WindowKeys.h"
#include "platform/render/Screen.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace {
// Sticks rest a little off centre; below this they read as centred.
constexpr float kStickDeadZone = 0.25f;

// State of one controller, keyed by SDL's instance id. An entry can exist with a null handle,
// because axis and button events create missing entries too.
struct Pad {
    SDL_GameController* handle = nullptr;
    // Stored after the dead zone is applied, in the range -1 to 1.
    float stickX = 0.0f;
    bool left = false, right = false, south = false;
};

// Latches collect presses until the next EndOfEvents; the matching pressed flags then hold the
// result until the call after that.
struct State {
    // Indexed by scancode, which names a key's physical position and not the character it types.
    std::bitset<SDL_NUM_SCANCODES> keys;
    std::map<SDL_JoystickID, Pad> pads;
    float scriptAxis = 0.0f;
    bool scriptJump = false;
    bool jumpLatch = false, pauseLatch = false;
    bool jumpPressed = false, pausePressed = false;
    // Indexed by the value of MenuKey, which must stay below 4, as set() and test() throw beyond
    // the size.
    std::bitset<4> menuLatch, menuPressed;
    bool mouseDown = false;
    Vec2 mouse;  // last pointer position, in the same (logical) pixels as the presses
    std::function<void(int)> capture;
    std::vector<SDL_Event> injected;
    bool replaying = false;
};
// Built on first use, so it does not depend on the order in which static objects are initialised.
State& S() {
    static State s;
    return s;
}

bool IsJumpKey(SDL_Scancode k) {
    return KeyBindings::IsBound(KeyAction::Jump, k);
}
// The system back key pauses whatever the player has bound.
bool IsPauseKey(SDL_Scancode k) {
    return KeyBindings::IsBound(KeyAction::Pause, k) || k == SDL_SCANCODE_AC_BACK;
}
bool AnyHeld(KeyAction action) {
    for (int k : KeyBindings::Keys(action))
        if (S().keys[static_cast<size_t>(k)]) return true;
    return false;
}
// Hands a captured key over; the capture ends first, so the taker may start another.
bool Captured(int scancode) {
    auto taken = std::move(S().capture);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // after the call would wipe out a capture started by the taker.
    S().capture = nullptr;
    if (!taken) return false;
    taken(scancode);
    return true;
}
// The menu key a key stands for, or -1.
int MenuKeyOf(SDL_Scancode k) {
    // Both axes fold into one pair: Left and Up step back, Right and Down step forward.
    switch (k) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return static_cast<int>(Input::MenuKey::Confirm);
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return static_cast<int>(Input::MenuKey::Cancel);
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_UP:
            return static_cast<int>(Input::MenuKey::Previous);
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_TAB:
            return static_cast<int>(Input::MenuKey::Next);
        default:
            return -1;
    }
}

// Menu keys move the UI focus as well; on a screen without focusable buttons they do nothing.
void MenuKey(SDL_Scancode code, bool shift) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            UiFocus::Move(UiFocus::Direction::Left);
            break;
        case SDL_SCANCODE_RIGHT:
            UiFocus::Move(UiFocus::Direction::Right);
            break;
        case SDL_SCANCODE_UP:
            UiFocus::Move(UiFocus::Direction::Up);
            break;
        case SDL_SCANCODE_DOWN:
            UiFocus::Move(UiFocus::Direction::Down);
            break;
        case SDL_SCANCODE_TAB:
            UiFocus::Next(shift);
            break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            UiFocus::Submit();
            break;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            UiFocus::Back();
            break;
        default:
            break;
    }
}

// A waiting capture has first claim on a new key press. Otherwise the press goes to the UI focus,
// then to the latches, and last into the held state.
void OnKey(const SDL_KeyboardEvent& k, bool down) {
    auto& s = S();
    SDL_Scancode code = k.keysym.scancode;
    // The code indexes a bitset, whose operator[] does not check its range.
    if (code < 0 || code >= SDL_NUM_SCANCODES) return;
    // Repeats are not captured, so a key still held down when the capture starts is not taken by
    // accident.
    if (down && !k.repeat && s.capture) {
        s.keys[code] = true;  // its key-up comes as usual, and presses nothing
        // Escape cannot be captured as a key; it reports the cancelled value instead.
        Captured(code == SDL_SCANCODE_ESCAPE ? Input::kCaptureCancelled : code);
        return;
    }
    // Repeats are let through here, so holding an arrow key keeps moving the focus, while the
    // latches below take the first press alone.
    if (down) MenuKey(code, (k.keysym.mod & KMOD_SHIFT) != 0);
    // The old held state is tested, so this must come before the new one is stored at the end.
    if (down && !k.repeat && !s.keys[code]) {
        // One key may set several latches: Escape sets the Cancel menu key and, if it is bound to
        // Pause, the pause latch too.
        if (IsJumpKey(code)) s.jumpLatch = true;
        if (IsPauseKey(code)) s.pauseLatch = true;
        if (int menu = MenuKeyOf(code); menu >= 0) s.menuLatch.set(static_cast<size_t>(menu));
    }
    s.keys[code] = down;
}

// The device index is good just for opening the controller. Later events carry the instance id, so
// the pad is stored under that.
void OnPadAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("Game controller cannot be opened: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    auto& pad = S().pads[id];
    if (pad.handle) {
        // SDL counts how often a controller is opened. This close gives back the extra open, and
        // the stored handle stays valid.
        SDL_GameControllerClose(gc);  // already open: SDL reports plugged pads at start too
        return;
    }
    pad.handle = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

// Erasing the entry also drops its stick and button state, so a pad unplugged while pushed to the
// right stops adding to Horizontal.
void OnPadRemoved(SDL_JoystickID id) {
    auto& pads = S().pads;
    auto it = pads.find(id);
    if (it == pads.end()) return;
    if (it->second.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_GameControllerClose(it->second.handle);
    pads.erase(it);
    Log::Info("Game controller disconnected");
}

void OnPadButton(const SDL_ControllerButtonEvent& b, bool down) {
    auto& s = S();
    Pad& pad = s.pads[b.which];
    if (down && s.capture &&
        (b.button == SDL_CONTROLLER_BUTTON_B || b.button == SDL_CONTROLLER_BUTTON_BACK)) {
        // Returning here keeps the button that cancels a capture from also moving the UI back or
        // setting the Cancel latch.
        Captured(Input::kCaptureCancelled);
        return;
    }
    if (down) {
        switch (b.button) {
            case SDL_CONTROLLER_BUTTON_DPAD_UP:
                UiFocus::Move(UiFocus::Direction::Up);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                UiFocus::Move(UiFocus::Direction::Down);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                UiFocus::Move(UiFocus::Direction::Left);
                break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                UiFocus::Move(UiFocus::Direction::Right);
                break;
            case SDL_CONTROLLER_BUTTON_A:
                // pad.south still holds the state before this event, because the second switch
                // updates it. That switch must stay below this one, or the button would never
                // submit.
                if (!pad.south) UiFocus::Submit();
                break;
            case SDL_CONTROLLER_BUTTON_B:
                UiFocus::Back();
                break;
            default:
                break;
        }
    }
    switch (b.button) {
        case SDL_CONTROLLER_BUTTON_A:
            // One press serves both as a jump and as a menu confirmation; the reader of the flags
            // decides which one counts.
            if (down && !pad.south) {
                s.jumpLatch = true;
                s.menuLatch.set(static_cast<size_t>(Input::MenuKey::Confirm));
            }
            pad.south = down;
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
            if (down) s.menuLatch.set(static_cast<size_t>(Input::MenuKey::Cancel));
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            if (down) s.menuLatch.set(static_cast<size_t>(Input::MenuKey::Previous));
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            if (down) s.menuLatch.set(static_cast<size_t>(Input::MenuKey::Next));
            break;
        case SDL_CONTROLLER_BUTTON_START:
            if (down) s.pauseLatch = true;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            // Left and right are also held directions for Horizontal, so their state is stored,
            // unlike that of up and down.
            if (down && !pad.left) s.menuLatch.set(static_cast<size_t>(Input::MenuKey::Previous));
            pad.left = down;
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            if (down && !pad.right) s.menuLatch.set(static_cast<size_t>(Input::MenuKey::Next));
            pad.right = down;
            break;
        default:
            break;
    }
}

void OnWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        // Minimising may bring both events; NotifyFocus ignores the second, so FocusLost is raised
        // once.
        case SDL_WINDOWEVENT_MINIMIZED:
            S().keys.reset();  // their key-ups go to whoever has the focus now
            AppLifecycle::NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            AppLifecycle::NotifyFocus(true);
            break;
        default:
            break;
    }
}

Vec2 FingerPoint(const SDL_TouchFingerEvent& f) {
    // Finger positions are fractions of the (logical) output.
    return {f.x * Screen::Width(), f.y * Screen::Height()};
}
}  // namespace

// Adds up all sources and clamps the sum. Left and right keys together give 0, the right key with
// a stick at -0.4 gives 0.6, and the right key with a stick at 0.5 gives 1.5, cut to 1.
float Input::Horizontal() {
    auto& s = S();
    float v = 0.0f;
    if (AnyHeld(KeyAction::RunRight)) v += 1.0f;
    if (AnyHeld(KeyAction::RunLeft)) v -= 1.0f;
    for (auto& [id, pad] : s.pads)
        v += (pad.right ? 1.0f : 0.0f) - (pad.left ? 1.0f : 0.0f) + pad.stickX;
    v += s.scriptAxis;
    return std::clamp(v, -1.0f, 1.0f);
}

// Reads the state as it is now, so a press and release between two calls goes unseen here;
// JumpPressedThisFrame catches it.
bool Input::JumpHeld() {
    auto& s = S();
    if (AnyHeld(KeyAction::Jump) || s.scriptJump) return true;
    for (auto& [id, pad] : s.pads)
        if (pad.south) return true;
    return false;
}

bool Input::JumpPressedThisFrame() {
    return S().jumpPressed;
}
bool Input::PausePressedThisFrame() {
    return S().pausePressed;
}
bool Input::MenuPressedThisFrame(MenuKey key) {
    return S().menuPressed.test(static_cast<size_t>(key));
}
// Goes through the latch like a real key, so it shows after the next EndOfEvents. It does not move
// the UI focus.
void Input::PressScriptMenuKey(MenuKey key) {
    S().menuLatch.set(static_cast<size_t>(key));
}

void Input::SetScriptAxis(float value) {
    // std::clamp lets NaN through, and it would then spread into the sum in Horizontal. Infinite
    // values need no check, as they clamp to -1 or 1.
    if (std::isnan(value)) {
        Log::Warning("Script axis is not a number; set to 0");
        value = 0.0f;
    }
    S().scriptAxis = std::clamp(value, -1.0f, 1.0f);
}

void Input::SetScriptJump(bool held) {
    auto& s = S();
    // Latches just on the change from released to held, so passing true on every frame makes one
    // press.
    if (held && !s.scriptJump) s.jumpLatch = true;
    s.scriptJump = held;
}

// Any integer is accepted; values outside the scancode range count as not held.
bool Input::KeyHeld(int scancode) {
    return scancode >= 0 && scancode < SDL_NUM_SCANCODES && S().keys[static_cast<size_t>(scancode)];
}

int Input::ControllerCount() {
    return static_cast<int>(S().pads.size());
}

void Input::HandleEvent(const SDL_Event& e) {
    auto& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
            // Runs before OnKey and for each key-down, even while a key capture is waiting.
            WindowKeys::OnKeyDown(e.key);
            OnKey(e.key, true);
            break;
        case SDL_KEYUP:
            OnKey(e.key, false);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. They are skipped because the finger
            // events below already handle the same touch, which would otherwise press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouseDown = true;
            s.mouse = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            UiSystem::PressAt({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Kept up to date even with no button down, because the wheel case scrolls whatever
            // lies at this position.
            s.mouse = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            // The UI is told about movement during a drag alone, not about hovering.
            if (!s.mouseDown) break;
            UiSystem::MoveTo({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            s.mouseDown = false;
            UiSystem::ReleaseAt({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // A flipped wheel reports its values with the opposite sign; the factor turns them
            // back, so a flipped y of -1 scrolls as 1.
            float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            ScrollRect::ScrollAt(s.mouse, {dir * static_cast<float>(e.wheel.x),
                                           dir * static_cast<float>(e.wheel.y)});
            break;
        }
        case SDL_FINGERDOWN:
            // The finger id keeps simultaneous touches apart from press to release.
            UiSystem::PressAt(FingerPoint(e.tfinger), e.tfinger.fingerId);
            break;
        case SDL_FINGERMOTION:
            UiSystem::MoveTo(FingerPoint(e.tfinger), e.tfinger.fingerId);
            break;
        case SDL_FINGERUP:
            UiSystem::ReleaseAt(FingerPoint(e.tfinger), e.tfinger.fingerId);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            OnPadAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            OnPadRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                // The raw range reaches -32768, which divides to slightly less than -1, hence the
                // clamp.
                float v = std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f);
                // A raw 8000 is about 0.244 and becomes 0, while 16384 is about 0.5 and is kept.
                // Values are not rescaled, so the output jumps from 0 to 0.25 at the edge.
                s.pads[e.caxis.which].stickX = std::fabs(v) < kStickDeadZone ? 0.0f : v;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
            OnPadButton(e.cbutton, true);
            break;
        case SDL_CONTROLLERBUTTONUP:
            OnPadButton(e.cbutton, false);
            break;
        case SDL_WINDOWEVENT:
            OnWindow(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            AppLifecycle::NotifyBackground(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            AppLifecycle::NotifyBackground(false);
            break;
        case SDL_APP_LOWMEMORY:
            AppLifecycle::LowMemory.Raise();
            break;
        case SDL_APP_TERMINATING:
            AppLifecycle::Terminating.Raise();
            break;
        case SDL_QUIT:
            AppLifecycle::QuitRequested.Raise();
            // Listeners of QuitRequested run before the engine is asked to stop. There may be no
            // current engine, hence the test.
            if (Engine* engine = Engine::Current()) engine->RequestQuit();
            break;
        default:
            break;
    }
}

// Publishes the latched presses and clears the latches. A jump key pressed and released within one
// frame is no longer held, yet its latch still yields one frame with jumpPressed true. A second
// call without new events would clear the flags before anyone reads them, so call it once per
// frame.
void Input::EndOfEvents() {
    auto& s = S();
    s.jumpPressed = std::exchange(s.jumpLatch, false);
    s.pausePressed = std::exchange(s.pauseLatch, false);
    s.menuPressed = s.menuLatch;
    s.menuLatch.reset();
}

// Replaces a capture that is already waiting, and the older callback is then not called. An empty
// function leaves no capture active.
void Input::CaptureNextKey(std::function<void(int scancode)> taken) {
    S().capture = std::move(taken);
}
// Drops the callback without calling it, unlike Escape, which reports kCaptureCancelled.
void Input::CancelKeyCapture() {
    S().capture = nullptr;
}
bool Input::CapturingKey() {
    return static_cast<bool>(S().capture);
}

// Just stores the event; it has no effect on the input state until it is taken out and passed to
// HandleEvent.
void Input::Inject(const SDL_Event& event) {
    S().injected.push_back(event);
}
std::vector<SDL_Event> Input::TakeInjected() {
    // Hands over the events in the order they were injected and leaves the queue empty, so none is
    // taken twice.
    return std::exchange(S().injected, {});
}
void Input::SetReplaying(bool replaying) {
    // Stores a flag for Replaying() to report; event handling here does not depend on it.
    S().replaying = replaying;
}
bool Input::Replaying() {
    return S().replaying;
}

void Input::Reset() {
    auto& s = S();
    // Pad has no destructor that closes its handle, so this must happen before the state is
    // replaced. Handles are left alone once the controller subsystem has shut down.
    for (auto& [id, pad] : s.pads)
        if (pad.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad.handle);
    // Also drops a waiting capture without calling it, along with injected events and unread
    // presses.
    s = State{};
    KeyBindings::ResetToDefaults();
}
