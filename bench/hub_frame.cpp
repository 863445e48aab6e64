// The hub's cost on the whole game booted headless: one hub frame (logic and drawing to the
// off-screen back end at 1280x720, budget 4 ms) and the switch from a level to the hub in wall
// time, from the level's way home until the hub has drawn its first frame (budget 100 ms; the
// connection gate ends at once against the local backend, so no wait is inside it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "hub/AllInOneMenuController.h"
#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"

namespace {

std::string FreshDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orbit-bench-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    return made ? made : tmpl;
}

bool In(const char* path) {
    Scene* s = SceneManager::ActiveScene();
    return s && s->Path() == path;
}

/// The game booted headless with pixels on the stepped clock, past its tutorial: the boot opens
/// the hub, or level 1 with the developer shortcut.
struct Game {
    std::string dir = FreshDataDir();
    std::unique_ptr<GameApp> app;
    bool ok = false;

    explicit Game(bool level) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetConsole(false);
        Time::Reset();
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir));
            store.SetInt("completedTutorial", 1);
            store.Save();
        }
        AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.screenshotDir = dir + "/shots";
        o.screenshotEvery = 1 << 30;  // the off-screen back end, but no files
        if (level) {
            o.planet = 0;
            o.level = 1;
        }
        app = std::make_unique<GameApp>(o);
        ok = app->Init() &&
             RunUntil([level] { return In(level ? "Scenes/Level" : "Scenes/MainMenu"); });
        ok = ok && RunUntil([] { return false; }, 30);  // settled: textures loaded, panels up
        ok = ok || In(level ? "Scenes/Level" : "Scenes/MainMenu");
    }
    ~Game() {
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 100000) {
        for (int i = 0; i < frames && !done(); ++i) app->Frame();
        return done();
    }
};

void BM_HubFrameOffScreen1280x720(benchmark::State& state) {
    Game game(false);
    if (!game.ok) return state.SkipWithError("the hub did not open");
    for (auto _ : state) game.app->Frame();
    if (!In("Scenes/MainMenu")) state.SkipWithError("the hub closed while measured");
}
BENCHMARK(BM_HubFrameOffScreen1280x720)->Unit(benchmark::kMillisecond);

void BM_LevelToHubSwitch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Game game(true);
        PlayController* level =
            game.ok ? SceneManager::ActiveScene()->FindObjectOfType<PlayController>() : nullptr;
        if (!level) return state.SkipWithError("the level did not open");
        state.ResumeTiming();
        auto begin = std::chrono::steady_clock::now();
        level->Exitgame();
        bool shown = game.RunUntil([] { return In("Scenes/MainMenu"); }, 600);
        game.app->Frame();  // the hub's first frame, opening sequence and drawing included
        auto end = std::chrono::steady_clock::now();
        if (!shown) return state.SkipWithError("the hub did not open");
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        state.PauseTiming();
        game.app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelToHubSwitch)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
