#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

/// A stepped engine (1/60 s per frame) with an empty active scene; everything is torn down
/// after each test so scenes and class-wide state do not leak between tests.
class EngineFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        auto clock = std::make_unique<SteppedClock>(1.0 / 60.0);
        clock_ = clock.get();
        engine_ = std::make_unique<Engine>(std::move(clock));
        SceneManager::CreateEmptyScene("Test");
    }
    void TearDown() override {
        SceneManager::Shutdown();
        engine_.reset();
        Time::Reset();
    }
    void Frames(int n) { engine_->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& cond, int maxFrames = 10000) {
        return engine_->RunUntil(cond, maxFrames);
    }

    SteppedClock* clock_ = nullptr;
    std::unique_ptr<Engine> engine_;
};
