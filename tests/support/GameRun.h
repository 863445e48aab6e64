#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"

/// The real game, headless on the stepped clock, on a given data folder. Real I/O (the
/// in-process backend over loopback) completes in wall time, so helpers wait for conditions.
class GameRun {
  public:
    explicit GameRun(const std::string& dataDir, AppOptions extra = {}) {
        AppOptions o = std::move(extra);
        o.headless = true;
        o.dataDir = dataDir;
        app_ = std::make_unique<GameApp>(std::move(o));
    }
    bool Init() {
        bool ok = app_->Init();
        if (!ok) ADD_FAILURE() << app_->Error();
        return ok;
    }
    /// Runs frames until the condition holds; false after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            app_->Frame();
        }
        return condition();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->Frame();
    }
    bool InScene(const std::string& path) {
        Scene* s = SceneManager::ActiveScene();
        return s && s->Path() == path;
    }
    bool WaitForScene(const std::string& path, int maxFrames = 20000) {
        return RunUntil([&] { return InScene(path); }, maxFrames);
    }
    GameApp& App() { return *app_; }
    void Stop() { app_.reset(); }

  private:
    std::unique_ptr<GameApp> app_;
};
