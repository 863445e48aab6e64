// How many moving, blended 32x32 sprites a 1280x720 frame holds at 60 frames per second in
// software: through the whole engine (objects with a SpriteRenderer, moved by one component,
// drawn by the render system to the off-screen back end) and through a bare SDL loop (SDL's
// software renderer over a surface of the same format, one copy per sprite, the way SDL's own
// sprite test draws). Each count is found by doubling then halving the step until the median
// frame of a short run is just under 16.7 ms, best of three searches taken in turns.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr int kWidth = 1280, kHeight = 720, kSide = 32;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

// A round sprite with soft edges, so every copy blends.
std::string MakeSpriteFile() {
    std::string path =
        (std::filesystem::temp_directory_path() / "orbit-stress-sprite.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            float dx = x - 15.5f, dy = y - 15.5f;
            float a = std::clamp(16.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            px[y * kSide + x] = SDL_MapRGBA(s->format, 240, 160, 60, static_cast<Uint8>(a * 255));
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

struct Mover {
    float x, y, vx, vy;
};

std::vector<Mover> Movers(int count) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> px(0, kWidth - kSide), py(0, kHeight - kSide),
        v(-3.0f, 3.0f);
    std::vector<Mover> m(static_cast<size_t>(count));
    for (Mover& s : m) s = {px(rng), py(rng), v(rng), v(rng)};
    return m;
}

void Step(Mover& m) {
    m.x += m.vx, m.y += m.vy;
    if (m.x < 0 || m.x > kWidth - kSide) m.vx = -m.vx, m.x += 2 * m.vx;
    if (m.y < 0 || m.y > kHeight - kSide) m.vy = -m.vy, m.y += 2 * m.vy;
}

double MedianFrameMs(const std::function<void()>& frame) {
    frame();  // warm
    std::vector<double> ms;
    for (int i = 0; i < 15; ++i) {
        auto a = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a)
                         .count());
    }
    std::nth_element(ms.begin(), ms.begin() + 7, ms.end());
    return ms[7];
}

/// The largest count whose median frame fits the budget (to about 2%).
int CountHeld(const std::function<double(int)>& frameMs) {
    int low = 0, high = 1000;
    while (frameMs(high) <= kFrameBudgetMs) low = high, high *= 2;
    while (high - low > std::max(50, low / 50)) {
        int mid = (low + high) / 2;
        (frameMs(mid) <= kFrameBudgetMs ? low : high) = mid;
    }
    return low;
}

/// Moves every sprite of the swarm once a frame, from one component.
class Swarm : public Component {
  public:
    std::vector<Mover> movers;
    std::vector<Transform*> transforms;
    float ppu = 100.0f;
    void Update() override {
        for (size_t i = 0; i < movers.size(); ++i) {
            Step(movers[i]);
            // Centre of the sprite in world units, camera at the screen's centre.
            transforms[i]->localPosition = {(movers[i].x + kSide * 0.5f - kWidth * 0.5f) / ppu,
                                            (kHeight * 0.5f - movers[i].y - kSide * 0.5f) / ppu};
        }
    }
};

double EngineFrameMs(const std::string& sprite, int count) {
    Engine engine(std::make_unique<SteppedClock>(1.0 / 60.0));
    SceneManager::CreateEmptyScene("Stress");
    auto renderer = RenderBackend::Create(RenderKind::OffScreen, kWidth, kHeight);
    double ms = 0.0;
    {
        RenderSystem render(engine, *renderer);
        auto* cam = Object::Create("Camera")->AddComponent<Camera>();
        cam->orthographicSize = kHeight * 0.5f / 100.0f;  // 100 pixels a unit
        auto* swarm = Object::Create("Swarm")->AddComponent<Swarm>();
        swarm->movers = Movers(count);
        for (int i = 0; i < count; ++i) {
            Object* o = Object::Create("Sprite");
            auto* s = o->AddComponent<SpriteRenderer>();
            s->sprite = sprite;
            s->size = {kSide / 100.0f, kSide / 100.0f};
            swarm->transforms.push_back(&o->transform);
        }
        ms = MedianFrameMs([&] { engine.RunFrame(); });
        SceneManager::Shutdown();
        UiSystem::Reset();
    }
    return ms;
}

double BareFrameMs(const std::string& sprite, int count) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_Texture* t = IMG_LoadTexture(r, sprite.c_str());
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    std::vector<Mover> movers = Movers(count);
    double ms = MedianFrameMs([&] {
        SDL_SetRenderDrawColor(r, 0xA0, 0xA0, 0xA0, 0xFF);
        SDL_RenderClear(r);
        for (Mover& m : movers) {
            Step(m);
            SDL_Rect dst{static_cast<int>(m.x), static_cast<int>(m.y), kSide, kSide};
            SDL_RenderCopy(r, t, nullptr, &dst);
        }
        SDL_RenderPresent(r);
    });
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return ms;
}

void BM_SpritesHeldAt60Fps(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Log::SetConsole(false);
    const std::string sprite = MakeSpriteFile();
    int ours = 0, bare = 0;
    for (auto _ : state) {
        // Other work on the machine only ever lowers a count: the best of three searches,
        // taken in turns, is each side's own.
        for (int round = 0; round < 3; ++round) {
            ours = std::max(ours, CountHeld([&](int n) { return EngineFrameMs(sprite, n); }));
            // SDL is up while the engine's renderer lives; the bare loop borrows a session.
            auto keep = RenderBackend::Create(RenderKind::OffScreen, 16, 16);
            bare = std::max(bare, CountHeld([&](int n) { return BareFrameMs(sprite, n); }));
        }
    }
    state.counters["engine_sprites"] = ours;
    state.counters["bare_sdl_sprites"] = bare;
    state.counters["ratio"] = bare > 0 ? static_cast<double>(ours) / bare : 0.0;
}
BENCHMARK(BM_SpritesHeldAt60Fps)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
