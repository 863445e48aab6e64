#pragma once
#include <gtest/gtest.h>

#include <chrono>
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
    /// The default bound: many frames, and never less than this much wall time, because an
    /// answer over loopback can lag far behind the stepped clock on a loaded machine.
    static constexpr int kPatient = -1;
    static constexpr int kPatientFrames = 20000;
    static constexpr std::chrono::seconds kPatientWall{30};

    /// Runs frames until the condition holds; false after maxFrames (kPatient: after
    /// kPatientFrames and at least kPatientWall of wall time).
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = kPatient) {
        const bool patient = maxFrames == kPatient;
        const int frames = patient ? kPatientFrames : maxFrames;
        const auto began = std::chrono::steady_clock::now();
        for (int i = 0;; ++i) {
            if (condition()) return true;
            if (i >= frames &&
                (!patient || std::chrono::steady_clock::now() - began >= kPatientWall))
                break;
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
    bool WaitForScene(const std::string& path, int maxFrames = kPatient) {
        return RunUntil([&] { return InScene(path); }, maxFrames);
    }
    GameApp& App() { return *app_; }
    void Stop() { app_.reset(); }

  private:
    std::unique_ptr<GameApp> app_;
};
