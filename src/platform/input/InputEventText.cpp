/*
 * Turns SDL input events into one-line text and back, so play can be written down and run again.
 * Format picks a verb from the event type and appends its numbers in a fixed order; Inject reads
 * them back by position, so a change to a verb or to the order has to be made in both functions.
 * Neither keeps state between calls: Inject builds a fresh event and queues it through
 * Input::Inject, and InputSystem::Poll takes it ahead of the device's events.
 */
#include "platform/input/InputEventText.h"

#include <SDL.h>

#include <cstdio>
#include <sstream>

#include "platform/input/Input.h"

namespace {
// Seventeen significant digits tell any two doubles apart, and a float widens to double exactly,
// so Inject's cast back gives the same float. For example 0.1f becomes 0.10000000149011612. The
// longest result, about 24 characters, fits the buffer.
std::string Exact(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}
}  // namespace

// A case that breaks before writing leaves the stream empty, which becomes the empty result for
// events that are not recorded.
std::string InputEventText::Format(const SDL_Event& e) {
    std::ostringstream out;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            out << (e.type == SDL_KEYDOWN ? "key-down " : "key-up ") << e.key.keysym.scancode;
            const bool repeat = e.type == SDL_KEYDOWN && e.key.repeat;
            // The numbers are positional, so a repeat without modifiers still writes the 0:
            // scancode 44 gives "key-down 44" when first pressed and "key-down 44 0 1" when
            // repeating.
            if (e.key.keysym.mod || repeat) out << " " << e.key.keysym.mod;
            if (repeat) out << " 1";
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The input layer takes only the left button and no mouse made from touches.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            out << (e.type == SDL_MOUSEBUTTONDOWN ? "mouse-down " : "mouse-up ") << e.button.x
                << " " << e.button.y;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            out << "mouse-move " << e.motion.x << " " << e.motion.y;
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            out << "wheel " << e.wheel.x << " " << e.wheel.y << " "
                << (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? 1 : 0);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            out << (e.type == SDL_FINGERDOWN     ? "finger-down "
                    : e.type == SDL_FINGERMOTION ? "finger-move "
                                                 : "finger-up ")
                << e.tfinger.fingerId << " " << Exact(e.tfinger.x) << " " << Exact(e.tfinger.y);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Button and axis are 8-bit integers, which a stream would print as characters; the
            // int casts make them print as numbers.
            out << "pad-button " << e.cbutton.which << " " << int(e.cbutton.button) << " "
                << (e.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0);
            break;
        case SDL_CONTROLLERAXISMOTION:
            out << "pad-axis " << e.caxis.which << " " << int(e.caxis.axis) << " " << e.caxis.value;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            out << "pad-removed " << e.cdevice.which;
            break;
        case SDL_WINDOWEVENT:
            // Minimizing is written as losing focus and restoring as gaining it, so a replay gets
            // the plain focus event in their place.
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    out << "focus lost";
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    out << "focus gained";
                    break;
                default:
                    break;
            }
            break;
        default:
            break;  // device arrivals, quit and the rest are not the player's play
    }
    return out.str();
}

bool InputEventText::Inject(const std::string& v, const std::vector<double>& a) {
    // A number missing from the line reads as 0, so "key-down 44" means no modifiers and no
    // repeat.
    auto arg = [&](size_t i, double otherwise = 0) { return i < a.size() ? a[i] : otherwise; };
    // Zeroing the whole event leaves the mouse's which field at 0, not SDL_TOUCH_MOUSEID, so an
    // injected mouse event does not count as one made from a touch.
    SDL_Event e{};
    if (v == "key-down" || v == "key-up") {
        e.type = v == "key-down" ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = v == "key-down" ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(arg(0));
        e.key.keysym.mod = static_cast<Uint16>(arg(1));
        e.key.repeat = static_cast<Uint8>(arg(2));
    } else if (v == "mouse-down" || v == "mouse-up") {
        e.type = v == "mouse-down" ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = v == "mouse-down" ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(arg(0));
        e.button.y = static_cast<Sint32>(arg(1));
    } else if (v == "mouse-move") {
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(arg(0));
        e.motion.y = static_cast<Sint32>(arg(1));
    } else if (v == "wheel") {
        e.type = SDL_MOUSEWHEEL;
        e.wheel.x = static_cast<Sint32>(arg(0));
        e.wheel.y = static_cast<Sint32>(arg(1));
        e.wheel.direction = arg(2) != 0 ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    } else if (v == "finger-down" || v == "finger-move" || v == "finger-up") {
        e.type = v == "finger-down"   ? SDL_FINGERDOWN
                 : v == "finger-move" ? SDL_FINGERMOTION
                                      : SDL_FINGERUP;
        e.tfinger.fingerId = static_cast<SDL_FingerID>(arg(0));
        e.tfinger.x = static_cast<float>(arg(1));
        e.tfinger.y = static_cast<float>(arg(2));
    } else if (v == "pad-button") {
        e.type = arg(2) != 0 ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = static_cast<SDL_JoystickID>(arg(0));
        e.cbutton.button = static_cast<Uint8>(arg(1));
        e.cbutton.state = arg(2) != 0 ? SDL_PRESSED : SDL_RELEASED;
    } else if (v == "pad-axis") {
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = static_cast<SDL_JoystickID>(arg(0));
        e.caxis.axis = static_cast<Uint8>(arg(1));
        e.caxis.value = static_cast<Sint16>(arg(2));
    } else if (v == "pad-removed") {
        e.type = SDL_CONTROLLERDEVICEREMOVED;
        e.cdevice.which = static_cast<Sint32>(arg(0));
    } else if (v == "focus") {
        e.type = SDL_WINDOWEVENT;
        // The state has to arrive as a number: nonzero means gained, 0 or no number means lost.
        e.window.event = arg(0) != 0 ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    } else {
        // Returns before anything is queued.
        return false;
    }
    Input::Inject(e);
    return true;
}
