#pragma once
#include <gtest/gtest.h>

#include <string>

#include "actors/Player.h"
#include "level/PlayController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

/// The whole game booted headless on the stepped clock, opened on one level through the
/// developer shortcut (as `--planet P --level N` does), with helpers to play it.
class LevelRun {
  public:
    explicit LevelRun(const std::string& dataDir, int planet = 0, int level = 1,
                      AppOptions extra = {})
        : run_(dataDir, WithLevel(std::move(extra), planet, level)) {}
    ~LevelRun() {
        Input::SetScriptAxis(0.0f);
        Input::SetScriptJump(false);
    }

    /// Boots and waits until the level is built and shows its start panel, filled in (the
    /// panel's own start-up runs on the frame after the build).
    bool Open() {
        if (!run_.Init()) return false;
        if (!run_.RunUntil([this] { return Controller() && Controller()->startLevelPanelObject; }))
            return false;
        run_.Frames(1);
        return true;
    }
    /// The level's controller, or nullptr.
    PlayController* Controller() const {
        Scene* s = SceneManager::ActiveScene();
        if (!s || s->Path() != "Scenes/Level") return nullptr;
        return s->FindObjectOfType<PlayController>();
    }
    Object* Hero() const { return Controller() ? Controller()->player.Get() : nullptr; }
    float HeroX() const { return Hero() ? Hero()->transform.Position().x : 0.0f; }
    /// An active object of the level scene at a path, or nullptr.
    static Object* Active(const std::string& path) {
        Object* o = SceneManager::Find(path);
        return o && o->ActiveInHierarchy() ? o : nullptr;
    }
    /// Taps a widget by path; the failure says why.
    ::testing::AssertionResult Tap(const std::string& path) {
        std::string why;
        if (UiSystem::Tap(SceneManager::Find(path), &why)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "tap " << path << ": " << why;
    }
    /// Presses START and waits until game time runs.
    ::testing::AssertionResult Start() {
        auto tapped = Tap("MainCanvas/StartLevelPanel/Card/StartButton");
        if (!tapped) return tapped;
        if (!run_.RunUntil([] { return Time::timeScale > 0.0f; }, 10))
            return ::testing::AssertionFailure() << "time did not start";
        return ::testing::AssertionSuccess();
    }
    /// Holds the stick until the hero's x passes the goal (either way); false after maxFrames.
    bool RunTo(float goalX, int maxFrames = 1200) {
        const bool right = goalX > HeroX();
        Input::SetScriptAxis(right ? 1.0f : -1.0f);
        bool reached =
            run_.RunUntil([&] { return right ? HeroX() > goalX : HeroX() < goalX; }, maxFrames);
        Input::SetScriptAxis(0.0f);
        return reached;
    }
    GameRun& Run() { return run_; }

  private:
    static AppOptions WithLevel(AppOptions o, int planet, int level) {
        o.planet = planet;
        o.level = level;
        return o;
    }
    GameRun run_;
};
