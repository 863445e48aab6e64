#include "platform/render/WindowRenderer.h"

#include <SDL.h>

#include "platform/engine/Log.h"

WindowRenderer::WindowRenderer(int width, int height, bool fullscreen)
    : SdlRenderer(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) {
    if (!session_.Ok()) {
        Log::Error("Window cannot open: " + session_.Error());
        return;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("Orbit Raid", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        Log::Error(std::string("Window cannot open: ") + SDL_GetError());
        return;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* r =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        r = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        Log::Error(std::string("Window renderer cannot be made: ") + SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) == 0)
        Log::Info(std::string("Drawing with ") + info.name +
                  ((info.flags & SDL_RENDERER_ACCELERATED) ? " on the GPU" : " in software"));
    // Letterboxing keeps the authored frame whatever the window's shape, and SDL maps
    // pointer coordinates into it for us.
    SDL_RenderSetLogicalSize(r, width, height);
    Adopt(r);
}

WindowRenderer::~WindowRenderer() {
    FreeRenderer();
    if (window_) SDL_DestroyWindow(window_);
}

float WindowRenderer::PixelScale() const {
    if (!renderer_) return 1.0f;
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return sy > 0.0f ? sy : 1.0f;
}

void WindowRenderer::EndFrame() {
    if (!renderer_) return;
    FinishFrame();
    if (!pendingShot_.empty()) {
        if (WriteTarget(pendingShot_)) Log::Info("Screenshot saved: " + pendingShot_);
        pendingShot_.clear();
    }
    SDL_RenderPresent(renderer_);
}

bool WindowRenderer::SaveScreenshot(const std::string& path) {
    if (!renderer_) return false;
    pendingShot_ = path;
    return true;
}
