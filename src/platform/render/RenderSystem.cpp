/*
 * Builds and draws each frame from the engine's Render hook, and can have art made ahead of time.
 * DrawFrame passes the output size to Screen, gathers the renderables to draw, sorts them and
 * draws them, then the UI, between BeginFrame and EndFrame. The preload methods go through the
 * same renderer but draw nothing, and drawList_ outlives the frame so its length can be read
 * later.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiSystem.h"

namespace {
RenderSystem* current = nullptr;
}

RenderSystem::RenderSystem(Engine& engine, Renderer& renderer)
    : engine_(engine), renderer_(renderer) {
    hook_ = engine_.AddHook(Engine::Stage::Render, [this] { DrawFrame(); });
    current = this;
}

RenderSystem::~RenderSystem() {
    // The hook's lambda holds this object's address, so it must go before the object does.
    engine_.RemoveHook(hook_);
    // A system made later keeps its place as the current one.
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

int RenderSystem::PreloadArt() {
    Camera* camera = Camera::Main();
    if (!renderer_.DrawsPixels() || !camera) return 0;
    PixelSize size = renderer_.OutputSize();
    // Set before ViewRect is taken, in the order DrawFrame uses.
    Screen::SetSize(size.width, size.height);
    RenderContext ctx{renderer_, *camera, camera->ViewRect()};
    int asked = 0;
    for (Renderable* r : Renderable::All()) {
        Scene* s = r->GetObject().GetScene();
        if (!s || !s->IsLive()) continue;
        r->Preload(ctx);
        ++asked;
    }
    return asked;
}

int RenderSystem::PreloadImages(const std::vector<std::string>& folders) {
    if (!renderer_.DrawsPixels()) return 0;
    namespace fs = std::filesystem;
    const fs::path root = TextureCache::DataRoot();
    std::vector<std::string> images;
    for (const std::string& folder : folders) {
        // A fresh error code per folder: a missing folder ends its own loop and the next is still
        // walked.
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string ext = it->path().extension().string();
            // The match is case-sensitive, so .PNG is passed over.
            if (it->is_regular_file() && (ext == ".svg" || ext == ".png"))
                images.push_back(it->path().lexically_relative(root).generic_string());
        }
    }
    std::sort(images.begin(), images.end());  // the same order each run
    for (const std::string& path : images) renderer_.PreloadImage(path);
    return static_cast<int>(images.size());
}

void RenderSystem::DrawFrame() {
    PixelSize size = renderer_.OutputSize();
    Screen::SetSize(size.width, size.height);
    drawList_.clear();
    if (!renderer_.DrawsPixels()) return;  // headless: nothing to build

    Camera* camera = Camera::Main();
    renderer_.BeginFrame(camera ? camera->backgroundColor : clearColor);
    if (camera) {
        for (Renderable* r : Renderable::All()) {
            if (!r->IsActiveAndEnabled()) continue;
            Scene* s = r->GetObject().GetScene();
            if (s && s->IsLive()) drawList_.push_back(r);
        }
        // Stable, so creation order breaks ties: orders 1, 0, 1 for A, B, C draw as B, A, C.
        std::stable_sort(drawList_.begin(), drawList_.end(),
                         [](const Renderable* a, const Renderable* b) {
                             return a->sortingOrder < b->sortingOrder;
                         });
        RenderContext ctx{renderer_, *camera, camera->ViewRect()};
        for (Renderable* r : drawList_) r->Draw(ctx);
    }
    UiSystem::Draw(renderer_, camera);
    renderer_.EndFrame();
}
