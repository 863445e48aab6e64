/*
 * Reads and writes the display choices in the key-value store and passes full screen and vsync on
 * to the current window, if there is one. Each setter stores first, then applies, then raises
 * DisplaySettingsUpdated, so listeners that read back see the new state.
 */
#include "hub/DisplaySettings.h"

#include <algorithm>
#include <iterator>

#include "platform/render/WindowRenderer.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Below this a cap is no frame rate anyone plays at: a damaged or hand-edited value.
constexpr int kLowestCap = 10;
}  // namespace

bool DisplaySettings::Fullscreen() {
    if (WindowRenderer* w = WindowRenderer::Current()) return w->IsFullscreen();
    return StoredFullscreen();
}

bool DisplaySettings::StoredFullscreen() {
    return KeyValueStore::Main().GetInt(kFullscreenKey, 0) != 0;
}

void DisplaySettings::SetFullscreen(bool on) {
    KeyValueStore::Main().SetInt(kFullscreenKey, on ? 1 : 0);
    if (WindowRenderer* w = WindowRenderer::Current()) w->SetFullscreen(on);
    DisplaySettingsUpdated.Raise();
}

void DisplaySettings::ToggleFullscreen() {
    // Starts from what the player sees, so a window that is full screen while 0 is stored becomes
    // windowed at the first press.
    SetFullscreen(!Fullscreen());
}

bool DisplaySettings::Vsync() {
    return KeyValueStore::Main().GetInt(kVsyncKey, 1) != 0;
}

void DisplaySettings::SetVsync(bool on) {
    KeyValueStore::Main().SetInt(kVsyncKey, on ? 1 : 0);
    if (WindowRenderer* w = WindowRenderer::Current()) w->SetVsync(on);
    DisplaySettingsUpdated.Raise();
}

int DisplaySettings::FrameCap() {
    const int cap = KeyValueStore::Main().GetInt(kFrameCapKey, 0);
    // Checked on reading as well as on writing, because the store may hold a value that
    // SetFrameCap did not write: 5 or -1 reads as 0.
    return cap >= kLowestCap ? cap : 0;
}

void DisplaySettings::SetFrameCap(int framesPerSecond) {
    KeyValueStore::Main().SetInt(kFrameCapKey, framesPerSecond >= kLowestCap ? framesPerSecond : 0);
    DisplaySettingsUpdated.Raise();
}

int DisplaySettings::NextFrameCap(int framesPerSecond) {
    const auto* at = std::find(std::begin(kFrameCaps), std::end(kFrameCaps), framesPerSecond);
    // Steps 60 to 120 and 144 to 0; both 0, the last entry, and an unlisted 75 go to 30.
    if (at == std::end(kFrameCaps) || std::next(at) == std::end(kFrameCaps)) return kFrameCaps[0];
    return *std::next(at);
}

std::string DisplaySettings::FrameCapText(int framesPerSecond) {
    return framesPerSecond > 0 ? std::to_string(framesPerSecond) + " FPS" : "UNLIMITED";
}
