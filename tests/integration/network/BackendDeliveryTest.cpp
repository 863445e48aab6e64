// Analytics events over loopback to the real local backend: what arrives byte for byte, the
// connection gate while the backend is down, dropped error answers, retries, and the device
// identifier across service lifetimes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/GameController.h"
#include "integration/network/BackendWorld.h"
#include "platform/services/DesktopDeviceInfo.h"

using Quorvex::Network::NetworkService;
using Quorvex::ProductAnalytics::ProductAnalytics;
using Json = nlohmann::ordered_json;
using testing_world::BackendWorld;
using P = ProductAnalytics;

namespace {

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

const char* kDevice =
    R"("device":{"unique_id":"test-device-0001","platform":"android","type":"mobile",)"
    R"("model":"Test Model","os_version":"TestOS 1.0","language":"English","country":"Germany",)"
    R"("device_timezone":"-05:00:00","app_version":"0.0.0-test"})";
const char* kSession =
    R"("session":{"unique_id":"@SESSION@","os_version":"TestOS 1.0","language":"English",)"
    R"("country":"Germany","device_timezone":"-05:00:00","app_version":"0.0.0-test"})";

TEST(BackendDelivery, LevelAndWeaponEventsArriveByteForByte) {
    BackendWorld b;
    ASSERT_TRUE(b.started);
    b.world.device.utcOffsetSeconds = -5 * 3600;
    b.StartNetwork();
    EXPECT_TRUE(NetworkService::IsConnected);
    b.StartAnalytics();
    EXPECT_EQ(b.Analytics().deviceCountry, "Germany");
    b.Analytics().LevelEvent(P::LevelEventNameEnum::Complete, P::PlanetNameEnum::FrozenPlanet, 3);
    b.Analytics().WeaponEvent(P::WeaponEventNameEnum::PurchaseWeapon, "LR-100",
                              P::WeaponUpgradeTypeEnum::Na);
    ASSERT_TRUE(b.RunUntilStored(3));

    auto events = b.backend.Store().ListEvents();
    ASSERT_EQ(events.size(), 3u);
    const std::string expected[] = {
        R"({"name":"session_start","device_time_utc":"@TIME@"})",
        R"({"name":"complete_level","planet_name":"FROZEN_PLANET","level_numer":3,"device_time_utc":"@TIME@"})",
        R"({"name":"purchase_weapon","weapon_upgrade_type":"","weapon_name":"LR-100","device_time_utc":"@TIME@"})"};
    std::string session = Json::parse(events[0].body)["session"]["unique_id"];
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(events[i].name);
        std::string time = Json::parse(events[i].body)["event"]["device_time_utc"];
        EXPECT_TRUE(std::regex_match(time, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)")));
        std::string whole =
            std::string("{") + kDevice + "," + kSession + ",\"event\":" + expected[i] + "}";
        EXPECT_EQ(events[i].body, Replace(Replace(whole, "@SESSION@", session), "@TIME@", time));
        EXPECT_EQ(events[i].deviceId, "test-device-0001");
    }
    EXPECT_EQ(events[1].name, "complete_level");
    EXPECT_EQ(events[2].name, "purchase_weapon");
}

// Runs the gate the way a loading routine does.
class GateHost : public Component {
  public:
    Object* canvas = nullptr;
    bool passed = false;
    void Start() override { StartRoutine(Run()); }

  private:
    Routine Run() {
        Prefab message{"NoConnection", {}};  // named: see CheckDisconnect
        co_await NetworkService::CheckDisconnect(message, canvas);
        passed = true;
    }
};

TEST(BackendDelivery, GateHoldsWhileTheBackendIsDownAndProceedsWhenItReturns) {
    BackendWorld b;
    ASSERT_TRUE(b.started);
    ASSERT_TRUE(b.backend.SetDown(true));
    b.StartNetwork();
    EXPECT_FALSE(NetworkService::IsConnected);
    Object* canvas = Object::Create("Canvas");
    auto* host = Object::Create("Loader")->AddComponent<GateHost>();
    host->canvas = canvas;
    b.world.RunFor(20.0);
    EXPECT_FALSE(host->passed);
    EXPECT_EQ(canvas->transform.ChildCount(), 1);
    EXPECT_TRUE(b.world.log.Contains("Ping failed"));

    ASSERT_TRUE(b.backend.SetDown(false));
    ASSERT_TRUE(b.world.RunUntil([&] { return host->passed; }, BackendWorld::kFrames));
    EXPECT_TRUE(NetworkService::IsConnected);
    b.world.Frame();
    EXPECT_EQ(canvas->transform.ChildCount(), 0);
}

TEST(BackendDelivery, ErrorStatusAnswersAreDroppedNotRetried) {
    BackendWorld b;
    ASSERT_TRUE(b.started);
    b.StartNetwork();
    b.StartAnalytics();
    b.backend.SetErrorStatus("/api/analytics/event", 500);
    b.Analytics().UIViewScreenEvent("MAIN_MENU");  // with its "session_start"
    ASSERT_TRUE(
        b.world.RunUntil([&] { return b.world.log.Count("Protocol error is not handled") == 2; },
                         BackendWorld::kFrames));
    b.backend.SetErrorStatus("/api/analytics/event", 0);
    b.world.RunFor(30.0);
    EXPECT_TRUE(b.backend.Store().ListEvents().empty());
    EXPECT_EQ(b.world.http.To("/api/analytics/event").size(), 2u);
    b.Analytics().UIViewScreenEvent("SHOP");
    ASSERT_TRUE(b.RunUntilStored(1));
    b.world.RunFor(2.0);
    auto events = b.backend.Store().ListEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(Json::parse(events[0].body)["event"]["screen_name"], "SHOP");
}

TEST(BackendDelivery, FailedRequestsAreResentAboutTenSecondsLaterBehindThoseQueuedMeanwhile) {
    BackendWorld b;
    ASSERT_TRUE(b.started);
    b.StartNetwork();
    b.StartAnalytics();
    ASSERT_TRUE(b.backend.SetDown(true));
    b.Analytics().UIViewScreenEvent("A");  // "session_start" and A both find no backend
    ASSERT_TRUE(b.world.RunUntil(
        [&] { return b.world.log.Count("Adding request to the Queue Last attempt: ") == 2; },
        BackendWorld::kFrames));
    ASSERT_TRUE(b.backend.SetDown(false));
    b.Analytics().UIViewScreenEvent("B");
    b.Analytics().UIViewScreenEvent("C");
    ASSERT_TRUE(b.RunUntilStored(4));

    std::vector<std::string> arrived;
    for (const auto& e : b.backend.Store().ListEvents()) {
        Json body = Json::parse(e.body);
        arrived.push_back(
            e.name == "session_start" ? "start" : body["event"]["screen_name"].get<std::string>());
    }
    EXPECT_EQ(arrived, (std::vector<std::string>{"B", "C", "start", "A"}));
    auto sent = b.world.http.To("/api/analytics/event");
    ASSERT_EQ(sent.size(), 6u);  // start, A, B, C, start again, A again
    // Each goes out again about 10 s after its first attempt began (the failed queue is checked
    // every second, so within half a second of it, plus polling).
    EXPECT_NEAR(sent[4].at - sent[0].at, 10.0, 0.65);
    EXPECT_NEAR(sent[5].at - sent[1].at, 10.0, 0.65);
    EXPECT_TRUE(
        b.world.log.Contains("Previous attempt was less than 10 seconds ago. Waiting for "));
}

TEST(BackendDelivery, DeviceIdentifierIsStableAcrossServiceLifetimesOnOneDataFolder) {
    BackendWorld b({}, /*fixedDevice=*/false);
    ASSERT_TRUE(b.started);
    std::string ids[2];
    for (std::string& id : ids) {
        DesktopDeviceInfo device;  // a fresh reader of the same data folder each lifetime
        DeviceInfo::SetMain(&device);
        b.StartNetwork();
        b.StartAnalytics();
        size_t before = b.backend.Store().ListEvents().size();
        b.Analytics().UIViewScreenEvent("MAIN_MENU");
        ASSERT_TRUE(b.RunUntilStored(before + 2));
        id = b.backend.Store().ListEvents().back().deviceId;
        Object::Destroy(&b.Analytics().GetObject());
        Object::Destroy(&NetworkService::Instance->GetObject());
        Object::Destroy(&GameConfig::Instance->GetObject());
        b.world.Frame();
        DeviceInfo::SetMain(nullptr);
    }
    EXPECT_TRUE(DesktopDeviceInfo::IsValidId(ids[0]));
    EXPECT_EQ(ids[0], ids[1]);
    std::ifstream file(DataFolder::File("device_id"));
    std::string stored;
    std::getline(file, stored);
    EXPECT_EQ(stored, ids[0]);
}

TEST(BackendDelivery, AbOptionComesFromTheBackend) {
    BackendOptions options;
    options.abTestOptions["04_2023_ads_lots_or_control"] = {"lots"};
    BackendWorld b(options);
    ASSERT_TRUE(b.started);
    b.StartNetwork();
    b.StartAnalytics();
    auto* controller = Object::Create("GameController")->AddComponent<GameController>();
    ASSERT_TRUE(b.world.RunUntil(
        [&] {
            return controller->GetSessionAbTestOption("04_2023_ads_lots_or_control", "control") ==
                   "lots";
        },
        BackendWorld::kFrames));
    auto requests = b.backend.Store().ListAbRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].testName, "04_2023_ads_lots_or_control");
    EXPECT_EQ(requests[0].deviceId, "test-device-0001");
    EXPECT_EQ(requests[0].option, "lots");
}

}  // namespace
