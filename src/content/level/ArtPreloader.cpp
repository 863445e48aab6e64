#include "content/level/ArtPreloader.h"

#include <chrono>
#include <cstdio>

#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureCache.h"

void ArtPreloader::Update() {
    PlayController* level = GetObject().GetComponent<PlayController>();
    TextureCache::SetInPlay(level && level->InPlay() && Time::timeScale > 0.0f);
    // The first frame the panel shows: the level is built, and a tap cannot have come yet.
    if (done_ || !level || !level->startLevelPanelObject) return;
    done_ = true;
    RenderSystem* render = RenderSystem::Current();
    if (!render || !render->GetRenderer().DrawsPixels()) return;  // headless: nothing to make
    const auto began = std::chrono::steady_clock::now();
    // Shots, sparks and an alien's other frames are made in play from these folders: each
    // gets its natural picture now, and its drawn size the first time play stops.
    const int images = render->PreloadImages({"sprites", "kit/art", "levels"});
    const int asked = render->PreloadArt();
    char line[128];
    std::snprintf(
        line, sizeof line, "Level art ready: %d images, %d drawables in %.1f ms", images, asked,
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
    Log::Info(line);
}

void ArtPreloader::OnDisable() {
    TextureCache::SetInPlay(false);
}
