#pragma once
// The services against the real local backend over loopback with the real HTTP client; the
// engine's clock is stepped, the I/O completes in wall time.
#include <gtest/gtest.h>

#include "analytics/ProductAnalytics.h"
#include "backend/LocalBackend.h"
#include "platform/http/CurlHttpClient.h"
#include "support/ServiceWorld.h"

namespace testing_world {

/// Steps like a SteppedClock, but holds still while a request is in flight: loopback answers
/// take wall time, and holding the stepped clock meanwhile makes the network look instant, so
/// stepped timings follow the service's own rules only.
class IoHoldingClock : public SteppedClock {
  public:
    IoHoldingClock(double step, const HttpClient& http) : SteppedClock(step), http_(http) {}
    void BeginFrame() override {
        if (http_.InFlight() == 0) SteppedClock::BeginFrame();
    }

  private:
    const HttpClient& http_;
};

class BackendWorld {
  public:
    /// Frames enough for any loopback exchange; a bound, not a timing.
    static constexpr int kFrames = 2000000;

    explicit BackendWorld(BackendOptions options = {}, bool fixedDevice = true)
        : world(0.05, fixedDevice, std::make_unique<IoHoldingClock>(0.05, curl)) {
        world.http.target = &curl;
        options.dbPath = (world.dataDir / "backend.db").string();
        started = backend.Start(options);
    }
    ~BackendWorld() {
        SceneManager::Shutdown();  // services go before the client and the backend
        backend.Stop();
        world.engine.reset();  // the clock refers to the client
    }
    /// GameConfig and the network service, run until the first ping has finished.
    void StartNetwork() {
        world.AddConfig(backend.BaseUrl());
        world.AddNetwork();
        ASSERT_TRUE(world.RunUntil(
            [] { return Quorvex::Network::NetworkService::InitialConnectionChecked; }, kFrames));
    }
    /// Product analytics, run until the country lookup has finished.
    void StartAnalytics() {
        Object::Instantiate(ProductAnalyticsObject());
        ASSERT_TRUE(world.RunUntil(
            [] {
                auto* pa = Quorvex::ProductAnalytics::ProductAnalytics::Instance;
                return pa && !pa->deviceCountry.empty();
            },
            kFrames));
    }
    Quorvex::ProductAnalytics::ProductAnalytics& Analytics() {
        return *Quorvex::ProductAnalytics::ProductAnalytics::Instance;
    }
    bool RunUntilStored(size_t events) {
        return world.RunUntil([&] { return backend.Store().ListEvents().size() >= events; },
                              kFrames);
    }

    CurlHttpClient curl;  // before the world: its clock watches the client
    ServiceWorld world;
    LocalBackend backend;
    bool started = false;
};

}  // namespace testing_world
