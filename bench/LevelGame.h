#pragma once
// The whole game booted headless on the stepped clock, in a chosen level, for the level benches.
#include <cstdlib>
#include <filesystem>
#include <functional>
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
#include "platform/ui/UiSystem.h"

namespace bench {

std::string FreshDataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "orbit-bench-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    return made ? made : tmpl;
}

/// A whole number from the environment, or `fallback` when unset.
int FromEnv(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

PlayController* Level() {
    Scene* s = SceneManager::ActiveScene();
    return s && s->Path() == "Scenes/Level" ? s->FindObjectOfType<PlayController>() : nullptr;
}

/// The game booted headless on the stepped clock, in a level: the one given, else the one
/// ORBIT_BENCH_PLANET (a planet id) and ORBIT_BENCH_LEVEL (a level number) name, else level 1
/// of the first planet. ORBIT_BENCH_AT moves the stretch the hero runs (a boss's arena).
struct LevelGame {
    std::string dir = FreshDataDir();
    std::unique_ptr<GameApp> app;
    bool ok = false;

    explicit LevelGame(bool pixels, int planet = -1, int level = -1) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        Log::SetConsole(false);
        // Each game starts as a fresh process would, whatever ran before it here.
        Time::Reset();
        AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.planet = planet >= 0 ? planet : FromEnv("ORBIT_BENCH_PLANET", 0);
        o.level = level >= 0 ? level : FromEnv("ORBIT_BENCH_LEVEL", 1);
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

}  // namespace bench
