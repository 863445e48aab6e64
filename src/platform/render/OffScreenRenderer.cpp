#include "platform/render/OffScreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/engine/Log.h"

namespace {
// Off-screen never opens a display: force the dummy driver before video starts.
uint32_t DummyVideo() {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    return SDL_INIT_VIDEO | SDL_INIT_EVENTS;
}
}  // namespace

OffScreenRenderer::OffScreenRenderer(int width, int height) : SdlRenderer(DummyVideo()) {
    if (!session_.Ok()) {
        Log::Error("Off-screen renderer cannot start: " + session_.Error());
        return;
    }
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) {
        Log::Error(std::string("Off-screen surface cannot be made: ") + SDL_GetError());
        return;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface_);
    if (!r) {
        Log::Error(std::string("Software renderer cannot be made: ") + SDL_GetError());
        return;
    }
    Adopt(r);
}

OffScreenRenderer::~OffScreenRenderer() {
    FreeRenderer();
    if (surface_) SDL_FreeSurface(surface_);
}

void OffScreenRenderer::EndFrame() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool OffScreenRenderer::SaveScreenshot(const std::string& path) {
    if (!surface_) return false;
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::Warning("Screenshot " + path + " not written: " + IMG_GetError());
        return false;
    }
    Log::Info("Screenshot saved: " + path);
    return true;
}

std::optional<Pixel> OffScreenRenderer::ReadPixel(int x, int y) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return std::nullopt;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    const Uint8* p = row + x * 4;  // RGBA32 is r, g, b, a in memory order
    return Pixel{p[0], p[1], p[2], p[3]};
}
