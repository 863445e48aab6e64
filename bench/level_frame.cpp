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

#include "actors/Player.h"
#include "app/GameApp.h"
#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"

namespace {

std::string FreshDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orbit-bench-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    return made ? made : tmpl;
}

PlayController* Level() {
    Scene* s = SceneManager::ActiveScene();
    return s && s->Path() == "Scenes/Level" ? s->FindObjectOfType<PlayController>() : nullptr;
}

/// A whole number from the environment, or `fallback` when unset.
int FromEnv(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

/// The game booted headless on the stepped clock, in the level ORBIT_BENCH_PLANET (a planet
/// id, 0 when unset) and ORBIT_BENCH_LEVEL (a level number, 1 when unset) name.
struct LevelGame {
    std::string dir = FreshDataDir();
    std::unique_ptr<GameApp> app;
    bool ok = false;

    explicit LevelGame(bool pixels) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetConsole(false);
        // Each game starts as a fresh process would, whatever ran before it here.
        Time::Reset();
        AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.planet = FromEnv("ORBIT_BENCH_PLANET", 0);
        o.level = FromEnv("ORBIT_BENCH_LEVEL", 1);
        if (pixels) {
            o.screenshotDir = dir + "/shots";
            o.screenshotEvery = 1 << 30;  // the off-screen back end, but no files
        }
        app = std::make_unique<GameApp>(o);
        ok = app->Init() && RunUntil([] { return Level() && Level()->startLevelPanelObject; });
    }
    ~LevelGame() {
        Input::SetScriptAxis(0.0f);
        app.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    bool RunUntil(const std::function<bool()>& done, int frames = 100000) {
        for (int i = 0; i < frames && !done(); ++i) app->Frame();
        return done();
    }
    bool Start() {
        Object* button = SceneManager::Find("MainCanvas/StartLevelPanel/Card/StartButton");
        if (!UiSystem::Tap(button) || !RunUntil([] { return Time::timeScale > 0.0f; }, 10))
            return false;
        // The aliens of the level fight back; the hero must outlast every measured frame.
        if (Player* p = Level()->playerComponent.Get()) p->health = p->totalHealth = 1 << 28;
        // ORBIT_BENCH_AT: the stretch run to and fro starts there instead (a boss's arena).
        if (Object* hero = Level()->player.Get(); hero && from != 6.0f)
            hero->transform.SetPosition({from, hero->transform.Position().y});
        return true;
    }
    /// The level is still being played (nobody died, nothing stopped time).
    bool StillPlaying() const { return Level() && Level()->InPlay() && Time::timeScale > 0.0f; }
    /// Keeps the hero running to and fro over the level's opening flat stretch.
    void Steer() {
        Object* hero = Level() ? Level()->player.Get() : nullptr;
        if (!hero) return;
        const float x = hero->transform.Position().x;
        if (x > from + 18.0f) direction = -1.0f;
        if (x < from) direction = 1.0f;
        Input::SetScriptAxis(direction);
    }
    float direction = 1.0f;
    float from = static_cast<float>(FromEnv("ORBIT_BENCH_AT", 6));
};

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
    LevelGame game(true);
    if (!game.ok || !game.Start()) return state.SkipWithError("the level did not open");
    game.RunUntil([] { return false; }, 30);  // the camera placed and every texture loaded
    RenderSystem* render = RenderSystem::Current();
    if (!render) return state.SkipWithError("no render system");
    for (auto _ : state) render->DrawFrame();
    if (!game.StillPlaying()) return state.SkipWithError("the level stopped while measured");
    state.counters["drawn"] = render->LastWorldDrawCount();
}
BENCHMARK(BM_LevelRenderOffScreen1280x720)->Unit(benchmark::kMillisecond);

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
