/*
 * Turns F11 and F12 presses into events, dropping key repeats so holding raises once.
 */
#include "platform/input/WindowKeys.h"

#include <SDL.h>

void WindowKeys::OnKeyDown(const SDL_KeyboardEvent& key) {
    if (key.repeat) return;
    if (key.keysym.scancode == SDL_SCANCODE_F11) FullscreenToggleRequested.Raise();
    if (key.keysym.scancode == SDL_SCANCODE_F12) ScreenshotRequested.Raise();
}
