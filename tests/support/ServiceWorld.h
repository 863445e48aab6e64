#pragma once
// A headless world for the network and analytics services: a stepped engine, an empty scene,
// a temp data folder, and test doubles for HTTP, device and app analytics installed as the
// main ones. Header-only so the analytics and integration suites can share it.
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "content/services/ServiceObjects.h"
#include "core/GameConfig.h"
#include "network/NetworkService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/http/FakeHttpClient.h"
#include "platform/services/AppAnalyticsService.h"
#include "platform/services/DeviceInfo.h"
#include "platform/services/FixedDeviceInfo.h"
#include "platform/services/RecordingAppAnalyticsService.h"
#include "platform/store/DataFolder.h"

namespace testing_world {

/// Forwards to a client (the FakeHttpClient unless `target` is changed) and notes when
/// (engine real time) each request went out and how often the client was polled.
class TimedHttp : public HttpClient {
  public:
    struct Sent {
        double at;
        HttpRequest request;
    };
    FakeHttpClient fake;
    HttpClient* target = &fake;
    std::vector<Sent> sent;
    int polls = 0;

    uint64_t Send(HttpRequest request, Handler done) override {
        sent.push_back({Time::realtimeSinceStartup, request});
        return target->Send(std::move(request), std::move(done));
    }
    void Poll() override {
        ++polls;
        target->Poll();
    }
    void Cancel(uint64_t id) override { target->Cancel(id); }
    int InFlight() const override { return target->InFlight(); }

    /// The requests to a path, in sending order.
    std::vector<Sent> To(const std::string& path) const {
        std::vector<Sent> out;
        for (const auto& s : sent)
            if (FakeHttpClient::PathOf(s.request.url) == path) out.push_back(s);
        return out;
    }
};

inline std::filesystem::path MakeTempDir() {
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("orbit-net-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

class ServiceWorld {
  public:
    static constexpr const char* kBaseUrl = "http://backend.test";

    TimedHttp http;
    FixedDeviceInfo device;
    RecordingAppAnalyticsService appAnalytics;
    std::filesystem::path dataDir = MakeTempDir();
    std::unique_ptr<Engine> engine;
    Log::Capture log;

    /// step: real (and game) seconds per frame. 0.25 is exact in binary, so stepped times
    /// add up without drift.
    /// fixedDevice false leaves the machine's device information in place (HTTP still goes
    /// through `http`, whose target a test may point at a real client).
    /// clock: replaces the plain stepped clock (it must step by `step` too).
    explicit ServiceWorld(double step = 0.05, bool fixedDevice = true,
                          std::unique_ptr<Clock> clock = nullptr) {
        Log::SetConsole(false);
        Settings::Clear();
        DataFolder::Set(dataDir.string());
        HttpClient::SetMain(&http);
        if (fixedDevice) DeviceInfo::SetMain(&device);
        AppAnalyticsService::SetMain(&appAnalytics);
        engine = std::make_unique<Engine>(clock ? std::move(clock)
                                                : std::make_unique<SteppedClock>(step));
        SceneManager::CreateEmptyScene("Scenes/Test");
    }
    ~ServiceWorld() {
        SceneManager::Shutdown();
        MainThread::Drain();
        engine.reset();
        HttpClient::SetMain(nullptr);
        DeviceInfo::SetMain(nullptr);
        AppAnalyticsService::SetMain(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    /// A started GameConfig whose active configuration points at baseUrl.
    GameConfig* AddConfig(const std::string& baseUrl = kBaseUrl) {
        Object* o = Object::Create("GameConfig");
        auto* config = o->AddComponent<GameConfig>();
        config->prodConfig.apiBaseUrl = baseUrl;
        engine->RunFrame();
        return config;
    }
    /// Creates the network service from its template; it starts on the next frame.
    Quorvex::Network::NetworkService* AddNetwork() {
        Object::Instantiate(NetworkServiceObject());
        return Quorvex::Network::NetworkService::Instance;
    }

    void Frame() { engine->RunFrame(); }
    /// Runs frames until the condition holds; false when it did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 20000) {
        return engine->RunUntil(condition, maxFrames);
    }
    /// Runs frames until engine real time reaches t.
    void RunUntilTime(double t) {
        engine->RunUntil([t] { return Time::realtimeSinceStartup >= t - 1e-9; }, 10000000);
    }
    /// Runs frames for this many seconds of engine real time.
    void RunFor(double seconds) { RunUntilTime(Now() + seconds); }
    static double Now() { return Time::realtimeSinceStartup; }
};

}  // namespace testing_world
