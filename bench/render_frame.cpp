// Frame cost of the drawing side: one off-screen frame at 1280x720 with about 200 sprites and a
// canvas of 10 widgets (the budget is 4 ms), and the same scene on the headless back end.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {

// A 64x64 sprite with transparency, like an actor's image.
std::string MakeSpriteFile() {
    std::string path = (std::filesystem::temp_directory_path() / "orbit-bench-sprite.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
    SDL_Rect body{8, 8, 48, 48};
    SDL_FillRect(s, &body, SDL_MapRGBA(s->format, 220, 120, 60, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

RectTransform* Box(const char* name, Object* parent, Vec2 at, Vec2 size) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = at;
    rt->sizeDelta = size;
    return rt;
}

struct BenchScene {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<RenderSystem> render;
    Text* counter = nullptr;
    Slider* slider = nullptr;

    explicit BenchScene(RenderKind kind) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        Log::SetConsole(false);
        engine = std::make_unique<Engine>(std::make_unique<SteppedClock>(1.0 / 60.0));
        SceneManager::CreateEmptyScene("Bench");
        renderer = RenderBackend::Create(kind, 1280, 720);
        render = std::make_unique<RenderSystem>(*engine, *renderer);
        std::string sprite = kind == RenderKind::Headless ? "" : MakeSpriteFile();

        Object::Create("Camera")->AddComponent<Camera>()->orthographicSize = 5.0f;
        // 200 sprites over the view: half textured (some mirrored or turned), half solid
        // (tiles, bars), in a few sorting orders.
        for (int i = 0; i < 200; ++i) {
            Object* o = Object::Create("Sprite");
            o->transform.localPosition = {-8.5f + (i % 20) * 0.9f, -4.5f + (i / 20) * 0.95f};
            auto* s = o->AddComponent<SpriteRenderer>();
            s->size = {0.9f, 0.9f};
            s->sortingOrder = i % 4;
            if (i % 2 == 0) {
                s->sprite = sprite;
                if (i % 6 == 0) o->transform.localScale = {-1, 1};
                if (i % 10 == 0) o->transform.localRotation = 30.0f;
            } else {
                s->color = {0.2f + (i % 5) * 0.15f, 0.5f, 0.8f, 1};
            }
        }
        Object* canvasObject = Object::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        Object* c = canvasObject;
        Box("TopBar", c, {0, 320}, {1280, 80})->GetObject().AddComponent<Image>()->color = {0, 0, 0,
                                                                                            0.5f};
        counter = Box("Coins", c, {-500, 320}, {200, 60})->GetObject().AddComponent<Text>();
        counter->text = "1250";
        Box("Gems", c, {-250, 320}, {200, 60})->GetObject().AddComponent<Text>()->text = "37";
        auto* level = Box("Level", c, {0, 320}, {300, 60})->GetObject().AddComponent<Text>();
        level->text = "Green Planet 1-3";
        level->bold = true;
        slider = Box("Progress", c, {300, 320}, {300, 24})->GetObject().AddComponent<Slider>();
        slider->SetValue(0.4f);
        Box("Joystick", c, {-320, -200}, {640, 320})->GetObject().AddComponent<Image>()->color =
            Color::Clear();
        Box("Ring", c, {-450, -220}, {200, 200})->GetObject().AddComponent<Image>()->color = {
            1, 1, 1, 0.3f};
        RectTransform* jump = Box("Jump", c, {520, -220}, {160, 160});
        jump->GetObject().AddComponent<Image>()->color = {1, 1, 1, 0.5f};
        jump->GetObject().AddComponent<Button>();
        auto* pause = Box("Pause", c, {580, 320}, {80, 60})->GetObject().AddComponent<Image>();
        pause->color = {1, 1, 1, 0.8f};
        auto* hint = Box("Hint", c, {0, 200}, {700, 50})->GetObject().AddComponent<Text>();
        hint->text = "Reach the portal!";
        hint->fontSize = 28;
    }
    ~BenchScene() {
        render.reset();
        SceneManager::Shutdown();
        UiSystem::Reset();
        renderer.reset();
        engine.reset();
    }
};

void BM_OffScreenFrame(benchmark::State& state) {
    BenchScene scene(RenderKind::OffScreen);
    scene.render->DrawFrame();  // loads the images and first texts
    int i = 0;
    for (auto _ : state) {
        // The coin counter changes now and then, as in play.
        if (++i % 30 == 0) scene.counter->text = std::to_string(1250 + i / 30);
        scene.render->DrawFrame();
    }
    state.counters["sprites"] = scene.render->LastWorldDrawCount();
}
BENCHMARK(BM_OffScreenFrame)->Unit(benchmark::kMillisecond);

void BM_OffScreenFrameTextEveryFrame(benchmark::State& state) {
    BenchScene scene(RenderKind::OffScreen);
    int i = 0;
    for (auto _ : state) {
        scene.counter->text =
            "Loading..." + std::to_string(i++ % 101) + "%";  // a fresh text each frame
        scene.render->DrawFrame();
    }
}
BENCHMARK(BM_OffScreenFrameTextEveryFrame)->Unit(benchmark::kMillisecond);

void BM_HeadlessFrame(benchmark::State& state) {
    BenchScene scene(RenderKind::Headless);
    for (auto _ : state) scene.engine->RunFrame();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
