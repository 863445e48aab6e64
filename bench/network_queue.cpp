// Cost of the network service and product analytics on the frame: an idle frame with the
// services up (target <= 20 us per frame) and queueing events with their envelopes built
// (target <= 20 us per event).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "analytics/ProductAnalytics.h"
#include "backend/LocalBackend.h"
#include "content/services/ServiceObjects.h"
#include "core/GameConfig.h"
#include "network/NetworkService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/DesktopDeviceInfo.h"
#include "platform/store/DataFolder.h"

using Quorvex::Network::NetworkService;
using Quorvex::ProductAnalytics::ProductAnalytics;
using P = ProductAnalytics;

namespace {

// The services against the local backend on loopback, stepped at 60 frames a second.
struct Services {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "orbit-bench-network";
    CurlHttpClient curl;
    LocalBackend backend;
    std::unique_ptr<DesktopDeviceInfo> device;
    std::unique_ptr<Engine> engine;

    explicit Services(bool withServices) {
        Log::SetConsole(false);
        std::filesystem::create_directories(dir);
        DataFolder::Set(dir.string());
        HttpClient::SetMain(&curl);
        device = std::make_unique<DesktopDeviceInfo>();
        DeviceInfo::SetMain(device.get());
        BackendOptions options;
        options.dbPath = (dir / "backend.db").string();
        backend.Start(options);
        engine = std::make_unique<Engine>(std::make_unique<SteppedClock>(1.0 / 60.0));
        SceneManager::CreateEmptyScene("Scenes/Bench");
        if (!withServices) return;
        Object::Create("GameConfig")->AddComponent<GameConfig>()->prodConfig.apiBaseUrl =
            backend.BaseUrl();
        engine->RunFrame();
        Object::Instantiate(NetworkServiceObject());
        engine->RunUntil([] { return NetworkService::InitialConnectionChecked; }, 10000000);
        Object::Instantiate(ProductAnalyticsObject());
        engine->RunUntil(
            [] {
                return ProductAnalytics::Instance &&
                       !ProductAnalytics::Instance->deviceCountry.empty();
            },
            10000000);
    }
    ~Services() {
        SceneManager::Shutdown();
        engine.reset();
        backend.Stop();
        HttpClient::SetMain(nullptr);
        DeviceInfo::SetMain(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_EmptyFrame(benchmark::State& state) {
    Services s(false);
    for (auto _ : state) s.engine->RunFrame();
}
BENCHMARK(BM_EmptyFrame);

// Nothing queued: the pump polls the idle client, the routines check their queues, and a
// ping goes out every 5 stepped seconds (every 300 frames).
void BM_IdleNetworkFrame(benchmark::State& state) {
    Services s(true);
    for (auto _ : state) s.engine->RunFrame();
}
BENCHMARK(BM_IdleNetworkFrame);

// One product-analytics event per item: event object, device and session objects, envelope,
// Request, appended to the send queue (the queue is emptied between batches, untimed).
void BM_QueueEventsWithEnvelopes(benchmark::State& state) {
    Services s(true);
    auto& analytics = *ProductAnalytics::Instance;
    auto& network = *NetworkService::Instance;
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i)
            analytics.LevelEvent(P::LevelEventNameEnum::Complete, P::PlanetNameEnum::FrozenPlanet,
                                 i);
        state.PauseTiming();
        network.requestsQueue.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_QueueEventsWithEnvelopes)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
