/*
 * Opens the game's SDL window, makes a renderer for it and runs the window's side of each frame.
 * The constructor gives up step by step: a failure leaves the renderer or the window null, and the
 * methods test for that before using them. In a frame, BeginFrame blacks the whole output before
 * the base class starts the picture, and EndFrame finishes it, writes a queued screenshot,
 * presents, and logs the layout if the output size changed. The logical size set at the start is
 * what the scale and viewport queries are measured against.
 */
#include "platform/render/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>

#include "platform/engine/Log.h"

namespace {
// Set at the very end of the constructor, so a window whose renderer could not be made never shows
// up here.
WindowRenderer* current = nullptr;

// Window managers show icons at up to this size; a larger one is only scaled down again.
constexpr int kIconSize = 128;
}  // namespace

WindowRenderer::WindowRenderer(const WindowOptions& o)
    : SdlRenderer(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), vsync_(o.vsync) {
    if (!session_.Ok()) {
        Log::Error("Window cannot open: " + session_.Error());
        return;
    }
    // Zero or a negative scale counts as 1. With 1280x720 and a scale of 2 the window opens at
    // 2560x1440 while the logical size stays 1280x720.
    const int scale = o.renderScale > 1 ? o.renderScale : 1;
    windowedWidth_ = o.width * scale;
    windowedHeight_ = o.height * scale;
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Orbit Raid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowedWidth_, windowedHeight_, flags);
    if (!window_) {
        Log::Error(std::string("Window cannot open: ") + SDL_GetError());
        return;
    }
    if (!o.iconPath.empty()) SetIcon(o.iconPath);
    // SDL reads this hint when a texture is created, so it has to be set before any texture is
    // made.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 vsyncFlag = o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
    if (!r) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsyncFlag);
    }
    if (!r) {
        Log::Error(std::string("Window renderer cannot be made: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0) {
        // The driver may not honour the requested vsync, so the flag takes what the renderer
        // reports. SetVsync compares against it and would otherwise skip a change that is needed.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(std::string("Drawing with ") + info.name +
                  ((info.flags & SDL_RENDERER_ACCELERATED) ? " on the GPU" : " in software") +
                  (vsync_ ? ", vsync on" : ", vsync off"));
    }
    // Letterboxing keeps the authored frame whatever the window's shape, and SDL maps
    // pointer coordinates into it for us.
    SDL_RenderSetLogicalSize(r, o.width, o.height);
    Adopt(r);
    current = this;
}

WindowRenderer::~WindowRenderer() {
    // A window opened later may have taken the slot; it must stay registered when this one goes.
    if (current == this) current = nullptr;
    // The renderer draws into the window, so it is released before the window is destroyed.
    FreeRenderer();
    if (window_) SDL_DestroyWindow(window_);
}

WindowRenderer* WindowRenderer::Current() {
    return current;
}

void WindowRenderer::SetIcon(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    SDL_Surface* icon = nullptr;
    if (rw) {
        // An SVG is drawn at the icon's size; any other image loads at its own.
        const bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
        // The 0 tells SDL_image to leave the stream open, as the SVG loader does, so the one close
        // below serves both.
        icon = svg ? IMG_LoadSizedSVG_RW(rw, kIconSize, kIconSize) : IMG_Load_RW(rw, 0);
        SDL_RWclose(rw);
    }
    if (!icon) {
        // SDL_image shares SDL's error text, so this also covers a file that could not be opened.
        Log::Warning("Window icon " + path + " cannot be read: " + IMG_GetError());
        return;
    }
    // SDL makes its own copy of the icon, so the surface can be freed at once.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

float WindowRenderer::PixelScale() const {
    if (!renderer_) return 1.0f;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // The logical size scales both axes alike, so one is enough: 1280x720 in a 1600x1200 output
    // gives 1.25.
    return sy > 0.0f ? sy : 1.0f;
}

WindowRenderer::Viewport WindowRenderer::PictureViewport() const {
    Viewport v;
    if (!renderer_) return v;
    SDL_GetRendererOutputSize(renderer_, &v.windowWidth, &v.windowHeight);
    // SDL keeps the viewport in logical pixels; its scale turns them into window pixels.
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer_, &vp);
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // For 1280x720 in a 1600x1200 output the scale is 1.25 and the logical viewport starts at y
    // 120, so the picture is 1600x900 at 0,150. Rounding keeps a float just under a whole number
    // from losing a pixel.
    v.x = static_cast<int>(std::lround(vp.x * sx));
    v.y = static_cast<int>(std::lround(vp.y * sy));
    v.width = static_cast<int>(std::lround(vp.w * sx));
    v.height = static_cast<int>(std::lround(vp.h * sy));
    return v;
}

void WindowRenderer::ReportViewportIfChanged() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The remembered size starts at 0x0, so the first frame shown is reported too.
    if (w == reportedWidth_ && h == reportedHeight_) return;
    reportedWidth_ = w;
    reportedHeight_ = h;
    const Viewport v = PictureViewport();
    char line[160];
    std::snprintf(line, sizeof line, "Window %dx%d pixels: picture %dx%d at %d,%d (scale %.2f)",
                  v.windowWidth, v.windowHeight, v.width, v.height, v.x, v.y, PixelScale());
    Log::Info(line);
}

void WindowRenderer::BeginFrame(Color clear) {
    if (renderer_) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        // SDL_RenderClear ignores the viewport and fills the bars as well, which keeps old pixels
        // from lingering there.
        SDL_RenderClear(renderer_);
    }
    SdlRenderer::BeginFrame(clear);
}

void WindowRenderer::EndFrame() {
    if (!renderer_) return;
    FinishFrame();
    // This must come before SDL_RenderPresent, after which the back buffer's content is undefined.
    // The path is cleared even when writing fails, so a bad path is not tried again every frame.
    if (!pendingShot_.empty()) {
        if (WriteTarget(pendingShot_)) Log::Info("Screenshot saved: " + pendingShot_);
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
    ReportViewportIfChanged();
}

bool WindowRenderer::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    // One path is held at a time: a second request before EndFrame replaces the first.
    pendingShot_ = path;
    return true;
}

bool WindowRenderer::IsFullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test holds for desktop full screen
    // as well.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool WindowRenderer::SetFullscreen(bool on) {
    if (!window_) return false;
    if (on == IsFullscreen()) return true;
    // The size is taken before the switch, because afterwards SDL would report the full-screen
    // size. A window that opened in full screen keeps the size worked out in the constructor.
    if (on) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Full screen cannot be ") + (on ? "entered: " : "left: ") +
                     SDL_GetError());
        return false;
    }
    // Without a window manager (or with one that forgets) nothing restores the window's
    // size when full screen ends, so it is put back here.
    if (!on && windowedWidth_ > 0 && windowedHeight_ > 0)
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    Log::Info(on ? "Full screen on" : "Full screen off");
    return true;
}

bool WindowRenderer::SetVsync(bool on) {
    if (!renderer_) return false;
    if (on == vsync_) return true;
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) {
        Log::Warning(std::string("Vsync cannot be turned ") + (on ? "on: " : "off: ") +
                     SDL_GetError());
        return false;
    }
    // Updated only after SDL agreed, so a refused change leaves Vsync() telling the real state.
    vsync_ = on;
    Log::Info(on ? "Vsync on" : "Vsync off");
    return true;
}
