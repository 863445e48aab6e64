/*
 * Turns a requested kind and size into a running renderer, falling back to the headless one when
 * the chosen back end does not report Ok. Both Create overloads end in the same path, which then
 * publishes the output size and density to Screen. The kind names read by ParseKind are the ones
 * KindName writes.
 */
#include "platform/render/RenderBackend.h"

#include <SDL.h>

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/render/HeadlessRenderer.h"
#include "platform/render/OffScreenRenderer.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowRenderer.h"

namespace {
float DisplayDpi() {
    float ddpi = 0.0f;
    // The display can only be asked while SDL video is running; otherwise, or when it reports no
    // density, 96 is used.
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0.0f)
        return ddpi;
    return 96.0f;
}
}  // namespace

std::unique_ptr<Renderer> RenderBackend::Create(RenderKind kind, int width, int height) {
    WindowOptions o;
    o.width = width;
    o.height = height;
    return Create(kind, o);
}

std::unique_ptr<Renderer> RenderBackend::Create(RenderKind kind, WindowOptions window) {
    // References into the by-value options, so a corrected size also reaches the window renderer.
    // One side below 16 replaces both: 1920x10 becomes 1280x720.
    int& width = window.width;
    int& height = window.height;
    if (width < 16 || height < 16) {
        Log::Warning("Output size " + std::to_string(width) + "x" + std::to_string(height) +
                     " is too small; using 1280x720");
        width = 1280;
        height = 720;
    }
    std::unique_ptr<Renderer> out;
    if (kind == RenderKind::Window) {
        auto w = std::make_unique<WindowRenderer>(window);
        // A renderer that is not Ok stays in w and is destroyed at the end of this block, before
        // the headless one is built.
        if (w->Ok()) out = std::move(w);
    } else if (kind == RenderKind::OffScreen) {
        auto o = std::make_unique<OffScreenRenderer>(width, height);
        if (o->Ok()) out = std::move(o);
    }
    if (!out) {
        if (kind != RenderKind::Headless)
            Log::Warning(std::string("The ") + std::string(KindName(kind)) +
                         " back end cannot start; running headless");
        out = std::make_unique<HeadlessRenderer>(width, height);
    }
    // Asked of the renderer rather than taken from the request, so Screen matches what was really
    // built.
    PixelSize s = out->OutputSize();
    Screen::SetSize(s.width, s.height);
    Screen::SetDpi(kind == RenderKind::Window ? DisplayDpi() : 96.0f);
    return out;
}

std::optional<RenderKind> RenderBackend::ParseKind(std::string_view name) {
    if (name == "window") return RenderKind::Window;
    if (name == "headless") return RenderKind::Headless;
    if (name == "offscreen") return RenderKind::OffScreen;
    return std::nullopt;
}

std::string_view RenderBackend::KindName(RenderKind kind) {
    switch (kind) {
        case RenderKind::Window:
            return "window";
        case RenderKind::Headless:
            return "headless";
        case RenderKind::OffScreen:
            return "offscreen";
    }
    return "headless";
}
