// Frame cost of a level with the hero running, on the whole game booted headless: one frame of
// logic and physics (budget 0.5 ms), drawing one frame to the off-screen back end at 1280x720
// (budget 4 ms), a headless run in frames per second (budget 2,000), boot to the first level
// frame in wall time (budget 300 ms) and the peak resident memory in a level (budget 150 MB).
// Pick the level with ORBIT_BENCH_PLANET and ORBIT_BENCH_LEVEL (see LevelGame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LevelGame.h"
#include "actors/Player.h"
#include "app/GameApp.h"
#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/UiSystem.h"

namespace {
using bench::LevelGame;

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long kb = 0;
        if (key == "VmHWM:" && status >> kb) return kb;
    }
    return 0;
}

void BM_LevelLogicAndPhysicsFrame(benchmark::State& state) {
    LevelGame game(false);
    if (!game.ok || !game.Start()) return state.SkipWithError("the level did not open");
    for (auto _ : state) {
        game.Steer();
        game.app->Frame();
    }
    if (!game.StillPlaying()) return state.SkipWithError("the level stopped while measured");
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_LevelLogicAndPhysicsFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelRenderOffScreen1280x720(benchmark::State& state) {
    TextureCache::ResetRasterisedInPlay();
    LevelGame game(true, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.ok || !game.Start()) return state.SkipWithError("the level did not open");
    game.RunUntil([] { return false; }, 30);  // the camera placed and every texture loaded
    RenderSystem* render = RenderSystem::Current();
    if (!render) return state.SkipWithError("no render system");
    for (auto _ : state) render->DrawFrame();
    if (!game.StillPlaying()) return state.SkipWithError("the level stopped while measured");
    state.counters["drawn"] = render->LastWorldDrawCount();
    // Art rasterised in the played frames since the level opened (from its first played
    // frame to the last one measured): it must stay 0.
    state.counters["rasterised_in_play"] = TextureCache::RasterisedInPlay();
    // Pixels the frame's opaque fills (the clear included) cover, and what is left to write
    // once the hidden parts are cut.
    if (auto* sdl = dynamic_cast<SdlRenderer*>(&render->GetRenderer())) {
        state.counters["opaque_Mpx_asked"] = sdl->Queue().OpaquePixelsAsked() / 1e6;
        state.counters["opaque_Mpx_drawn"] = sdl->Queue().OpaquePixelsDrawn() / 1e6;
        state.counters["copies_hidden"] = sdl->Queue().CopiesHidden();
    }
}
// Level 1, the green planet's busiest level and its boss level, the others' last (boss) level.
BENCHMARK(BM_LevelRenderOffScreen1280x720)
    ->Args({0, 1})
    ->Args({0, 3})
    ->Args({0, 16})
    ->Args({1, 8})
    ->Args({2, 6})
    ->Unit(benchmark::kMillisecond);

void BM_LevelHeadlessRun(benchmark::State& state) {
    LevelGame game(false);
    if (!game.ok || !game.Start()) return state.SkipWithError("the level did not open");
    const int frames = 600;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            game.Steer();
            game.app->Frame();
        }
    }
    if (!game.StillPlaying()) return state.SkipWithError("the level stopped while measured");
    state.counters["frames_per_second"] = benchmark::Counter(
        static_cast<double>(frames) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelHeadlessRun)->Unit(benchmark::kMillisecond);

// Wall time from start-up to the first frame of the level: the boot's waits run on the
// stepped clock, so what is left is the real work (and the local backend's answers).
void BM_BootToFirstLevelFrame(benchmark::State& state) {
    for (auto _ : state) {
        auto begin = std::chrono::steady_clock::now();
        LevelGame game(false);
        auto end = std::chrono::steady_clock::now();
        if (!game.ok) return state.SkipWithError("the level did not open");
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        state.PauseTiming();
        game.app.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = static_cast<double>(PeakResidentKb()) / 1024.0;
}
BENCHMARK(BM_BootToFirstLevelFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
