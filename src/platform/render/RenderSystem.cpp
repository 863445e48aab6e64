#include "platform/render/RenderSystem.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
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
    engine_.RemoveHook(hook_);
    if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return current;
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
