/*
 * Drives the game one frame at a time: it reads the clock, publishes the frame's times through
 * Time, then runs hooks and scene passes in a fixed order. Physics comes after Start and before
 * Update, and rendering follows LateUpdate, so it sees that frame's final poses.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"

namespace {
Engine* current = nullptr;
}

Engine::Engine(std::unique_ptr<Clock> clock) : clock_(std::move(clock)) {
    current = this;
    Time::Reset();
    // Taken here so the first frame's delta does not include time from before the engine existed.
    lastReal_ = clock_->Now();
}

Engine::~Engine() {
    // An engine that has been replaced by a newer one must not clear the newer one's pointer.
    if (current == this) current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

int Engine::AddHook(Stage stage, std::function<void()> fn) {
    int id = nextHook_++;
    hooks_.push_back({id, stage, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::RunStage(Stage stage) {
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n && i < hooks_.size(); ++i)
        if (hooks_[i].stage == stage) hooks_[i].fn();
}

void Engine::RunFrame() {
    clock_->BeginFrame();
    double now = clock_->Now();
    double real = now - lastReal_;
    // Keeps the uncapped time, so the excess of a long frame is dropped instead of spilling into
    // the next. With a cap of 0.1 and a time scale of 0.5, a 2 second stall advances game time by
    // 0.05.
    lastReal_ = now;
    float capped = static_cast<float>(std::min<double>(real, Time::maximumDeltaTime));
    Time::realtimeSinceStartup = now;
    Time::unscaledDeltaTime = capped;
    Time::deltaTime = capped * Time::timeScale;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    MainThread::Drain();
    RunStage(Stage::Input);
    RunStage(Stage::Network);
    SceneManager::RunStart();
    RunStage(Stage::Physics);
    SceneManager::RunUpdate();
    SceneManager::RunRoutines();
    SceneManager::RunLateUpdate();
    RunStage(Stage::Render);
    SceneManager::EndOfFrame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrame();
    }
    // Checked once more so that a condition met by the last frame counts; with maxFrames 0 this is
    // the only check.
    return condition();
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) RunFrame();
}
