// Cost of the engine's timed routines and events: one resumed routine, one raise to ten
// listeners, and a whole frame of a scene with many routine-owning components.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"

namespace {
struct Holder : Component {};

Routine EveryFrame(int64_t& counter) {
    for (;;) {
        ++counter;
        co_await NextFrame{};
    }
}

// One frame per iteration with N routines resumed; reports time per resumed routine.
void BM_RoutineResume(benchmark::State& state) {
    Engine engine(std::make_unique<SteppedClock>(1.0 / 60.0));
    SceneManager::CreateEmptyScene("Bench");
    const int n = static_cast<int>(state.range(0));
    int64_t resumed = 0;
    for (int i = 0; i < n; ++i) {
        auto* h = Object::Create("h")->AddComponent<Holder>();
        h->StartRoutine(EveryFrame(resumed));
    }
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * n);
    state.counters["per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SceneManager::Shutdown();
}
BENCHMARK(BM_RoutineResume)->Arg(100)->Arg(1000)->Arg(10000);

// Real-time waits that are not yet due: the common idle case of polling services.
void BM_RoutinePendingWait(benchmark::State& state) {
    Engine engine(std::make_unique<SteppedClock>(1.0 / 60.0));
    SceneManager::CreateEmptyScene("Bench");
    auto* h = Object::Create("h")->AddComponent<Holder>();
    for (int i = 0; i < 1000; ++i)
        h->StartRoutine([]() -> Routine { co_await WaitForSecondsRealtime{1e9}; }());
    for (auto _ : state) engine.RunFrame();
    state.counters["per_routine"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1000,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    SceneManager::Shutdown();
}
BENCHMARK(BM_RoutinePendingWait);

void BM_EventRaiseTenListeners(benchmark::State& state) {
    Event<int> e;
    int64_t sum = 0;
    std::vector<Subscription> subs;
    for (int i = 0; i < 10; ++i) subs.push_back(e.Subscribe([&sum](int v) { sum += v; }));
    for (auto _ : state) {
        e.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventRaiseTenListeners);
}  // namespace

BENCHMARK_MAIN();
