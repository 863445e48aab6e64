// Product analytics: the envelope and its key order, the event objects, sessions, and the
// country lookup that events wait for.
#include <gtest/gtest.h>

#include <regex>

#include "analytics/ProductAnalytics.h"
#include "core/TimeUtils.h"
#include "support/ServiceWorld.h"

using Quorvex::Network::NetworkService;
using Quorvex::ProductAnalytics::ProductAnalytics;
using Json = nlohmann::ordered_json;
using testing_world::ServiceWorld;
using P = ProductAnalytics;

namespace {

constexpr const char* kEventPath = "/api/analytics/event";
// 2024-05-17T10:20:30Z at engine real time 0.
const auto kPinned = std::chrono::system_clock::from_time_t(1715941230);

// A world with the network service and product analytics up; the country answer is left to
// each test (a standing answer, or none while held).
class Analytics {
  public:
    /// step 0.25 s keeps the unix-time sums exact; 0.05 s lets a 0.1 s wait last 0.1 s.
    explicit Analytics(HttpResponse geo = FakeHttpClient::Ok("Germany\n"), double step = 0.25)
        : world(step) {
        // The clock is pinned before any service starts, so every time they read is counted from
        // kPinned.
        TimeUtils::Pin(0.0, kPinned);
        // Three hours ahead of UTC, which the envelopes show as "03:00:00".
        world.device.utcOffsetSeconds = 3 * 3600;
        world.http.fake.SetAnswer("/ping", FakeHttpClient::Ok());
        world.http.fake.SetAnswer("/geo/country", geo);
        world.http.fake.SetAnswer(kEventPath, FakeHttpClient::Ok("{}"));
        world.AddConfig();
        world.AddNetwork();
        world.Frame();
        // Made once the network is up, because its country lookup goes out on its first frame.
        Object::Instantiate(ProductAnalyticsObject());
        world.Frame();
    }
    // Looks the instance up on each call, so it stays right after a test destroys the analytics
    // object and makes another. Between the two there is nothing to dereference.
    ProductAnalytics& Service() { return *ProductAnalytics::Instance; }
    // An empty country means the lookup is still undecided. A failed lookup stores "Unknown", so
    // this turns true after failures too.
    bool CountryKnown() { return !Service().deviceCountry.empty(); }
    /// Bodies posted to the event path so far, parsed with their key order.
    std::vector<Json> Posted() {
        std::vector<Json> out;
        for (const auto& s : world.http.To(kEventPath)) out.push_back(Json::parse(s.request.body));
        return out;
    }
    std::vector<Json> RunUntilPosted(size_t n) {
        // The result of the wait is dropped: if the limit is reached first, the caller gets the
        // bodies that did arrive and has to check their number.
        world.RunUntil([&] { return world.http.To(kEventPath).size() >= n; }, 400);
        return Posted();
    }
    ServiceWorld world;
};

std::vector<std::string> Keys(const Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST(ProductAnalyticsEnvelope, IsExactlyDeviceSessionEventInOrder) {
    Analytics a;
    ASSERT_TRUE(a.world.RunUntil([&] { return a.CountryKnown(); }, 10));
    EXPECT_TRUE(ProductAnalytics::IsInitialized);
    a.Service().LevelEvent(P::LevelEventNameEnum::Complete, P::PlanetNameEnum::FrozenPlanet, 3);
    // One event raised gives two posts, as the session it opens announces itself first.
    auto posted = a.RunUntilPosted(2);
    ASSERT_EQ(posted.size(), 2u);
    const Json& body = posted[1];
    std::string sid = body["session"]["unique_id"];
    // The pattern is a random (version 4) UUID in lower case: the third group starts with 4 and
    // the fourth with 8, 9, a or b.
    EXPECT_TRUE(std::regex_match(
        sid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // The raw text is compared rather than parsed JSON, so key order, spacing and number format
    // are all fixed. The session id is random and is therefore copied from the body into the
    // expected text.
    std::string sent = a.world.http.To(kEventPath)[1].request.body;
    // The time is the pinned clock at the frame that raised the event.
    std::string expected =
        R"({"device":{"unique_id":"test-device-0001","platform":"android","type":"mobile",)"
        R"("model":"Test Model","os_version":"TestOS 1.0","language":"English","country":"Germany",)"
        R"("device_timezone":"03:00:00","app_version":"0.0.0-test"},)"
        R"("session":{"unique_id":")" +
        sid +
        R"(","os_version":"TestOS 1.0","language":"English",)"
        R"("country":"Germany","device_timezone":"03:00:00","app_version":"0.0.0-test"},)"
        R"("event":{"name":"complete_level","planet_name":"FROZEN_PLANET","level_numer":3,)"
        R"("device_time_utc":")" +
        TimeUtils::IsoUtc(TimeUtils::UtcNow()) + R"("}})";
    // The expected time is read only after both posts have gone out. It matches because times are
    // cut to whole seconds and these few frames stay within the same one.
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(TimeUtils::IsoUtc(kPinned), "2024-05-17T10:20:30");
    // The session is opened by this first event: "session_start" goes ahead of it.
    EXPECT_EQ(posted[0]["event"]["name"], "session_start");
    EXPECT_EQ(Keys(posted[0]["event"]), (std::vector<std::string>{"name", "device_time_utc"}));
    // Both posts carry the same id, so the opening event belongs to the session it announces.
    EXPECT_EQ(posted[0]["session"]["unique_id"], sid);
}

TEST(ProductAnalyticsEvents, EachOperationBuildsItsKeysInOrder) {
    // Pairs a call with the exact text of the event object it has to produce.
    struct Case {
        std::function<void(ProductAnalytics&)> raise;
        const char* event;  // without "device_time_utc"
    };
    const Case cases[] = {
        {[](P& p) {
             p.TutorialEvent(P::TutorialEventTypeEnum::StartTutorial,
                             P::TutorialNameEnum::Gameplay);
         },
         R"({"name":"start_tutorial","tutorial_name":"GAMEPLAY"})"},
        {[](P& p) {
             p.TutorialEvent(P::TutorialEventTypeEnum::CompleteTutorial,
                             P::TutorialNameEnum::Planets);
         },
         R"({"name":"complete_tutorial","tutorial_name":"PLANETS"})"},
        {[](P& p) {
             p.LevelEvent(P::LevelEventNameEnum::RestoreHealth, P::PlanetNameEnum::GreenPlanet, 12);
         },
         R"({"name":"restore_health_level","planet_name":"GREEN_PLANET","level_numer":12})"},
        {[](P& p) {
             // Raw numbers cast to the enums still give a complete event: 9 comes out as
             // quit_level and 7 as LAVA_PLANET.
             p.LevelEvent(static_cast<P::LevelEventNameEnum>(9), static_cast<P::PlanetNameEnum>(7),
                          1);
         },
         R"({"name":"quit_level","planet_name":"LAVA_PLANET","level_numer":1})"},
        {[](P& p) {
             // With an empty error text the event has no "ad_error_text" key; the failed ad in the
             // next case carries one. The network name is sent in capitals.
             p.AdvertisementEvent(P::AdvertisementEventNameEnum::AdImpression,
                                  P::AdTypeEnum::Interstitial, "applovin", "");
         },
         R"({"name":"ad_impression","ad_type":"INTERSTITIAL","ad_network":"APPLOVIN"})"},
        {[](P& p) {
             p.AdvertisementEvent(P::AdvertisementEventNameEnum::AdError, P::AdTypeEnum::Rewarded,
                                  "admob", "no fill");
         },
         R"({"name":"ad_error","ad_type":"REWARDED","ad_network":"ADMOB","ad_error_text":"no fill"})"},
        {[](P& p) {
             // A network name that is not recognised is reported as ADMOB.
             p.AdvertisementEvent(P::AdvertisementEventNameEnum::AdImpression,
                                  P::AdTypeEnum::Rewarded, "other", "");
         },
         R"({"name":"ad_impression","ad_type":"REWARDED","ad_network":"ADMOB"})"},
        {[](P& p) { p.UIViewScreenEvent("MAIN_MENU"); },
         R"({"name":"ui_view_screen","screen_name":"MAIN_MENU"})"},
        {[](P& p) { p.UIClickButtonEvent("CHOOSE_YOUR_HERO", "FEMALE"); },
         R"({"name":"ui_click_button","screen_name":"CHOOSE_YOUR_HERO","button_name":"FEMALE"})"},
        {[](P& p) {
             // With no upgrade type the key stays in the event with an empty value.
             p.WeaponEvent(P::WeaponEventNameEnum::PurchaseWeapon, "LR-100",
                           P::WeaponUpgradeTypeEnum::Na);
         },
         R"({"name":"purchase_weapon","weapon_upgrade_type":"","weapon_name":"LR-100"})"},
        {[](P& p) {
             p.WeaponEvent(P::WeaponEventNameEnum::UpgradeWeapon, "PR-9000",
                           P::WeaponUpgradeTypeEnum::BulletSpeed);
         },
         R"({"name":"upgrade_weapon","weapon_upgrade_type":"BULLET_SPEED","weapon_name":"PR-9000"})"},
        {[](P& p) { p.RespondToAppTrackingTransparency("authorized"); },
         R"({"name":"respond_to_app_tracking_transperency","status":"authorized"})"},
    };
    Analytics a;
    ASSERT_TRUE(a.world.RunUntil([&] { return a.CountryKnown(); }, 10));
    size_t n = 1;  // the first event is preceded by "session_start"
    for (const Case& c : cases) {
        c.raise(a.Service());
        // All cases fall in one session, so each adds exactly one post and n ends at 13. Waiting
        // for that post before the next call makes the last body the one this case raised.
        n += 1;
        auto posted = a.RunUntilPosted(n);
        ASSERT_EQ(posted.size(), n) << c.event;
        Json event = posted.back()["event"];
        // The time is checked for its place at the end and then removed, since its value changes
        // from case to case.
        EXPECT_EQ(Keys(event).back(), "device_time_utc");
        event.erase("device_time_utc");
        EXPECT_EQ(event.dump(), c.event);
    }
}

TEST(ProductAnalyticsSessions, LastNineHundredSecondsFromTheirStart) {
    Analytics a;
    a.world.RunUntilTime(2.0);
    ASSERT_TRUE(a.CountryKnown());
    auto& service = a.Service();
    service.UIViewScreenEvent("MAIN_MENU");  // opens the session at unix time pin + 2
    // The clock jumps 899.75 s and the next frame adds its own 0.25 s: 2 + 899.75 + 0.25 = 902.
    // Steps of a quarter second have exact binary values, so the sum lands right on the 900 s
    // limit.
    a.world.engine->Stepped()->Advance(899.75);
    a.world.Frame();  // real time 902: 900 s after the start, still the same session
    service.UIViewScreenEvent("SHOP");
    // Again the jump and one frame, 0.75 + 0.25, move the clock on by exactly 1 s.
    a.world.engine->Stepped()->Advance(0.75);
    a.world.Frame();  // real time 903: 901 s after the start
    service.UIViewScreenEvent("STATS");
    // Three screen events and two session openings make five posts.
    auto posted = a.RunUntilPosted(5);
    ASSERT_EQ(posted.size(), 5u);
    std::vector<std::string> names;
    for (const Json& p : posted) names.push_back(p["event"]["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"session_start", "ui_view_screen", "ui_view_screen",
                                               "session_start", "ui_view_screen"}));
    std::string first = posted[0]["session"]["unique_id"];
    EXPECT_EQ(posted[1]["session"]["unique_id"], first);
    EXPECT_EQ(posted[2]["session"]["unique_id"], first);
    EXPECT_EQ(posted[2]["event"]["screen_name"], "SHOP");
    std::string second = posted[3]["session"]["unique_id"];
    // The "SHOP" event was only one second earlier, so the change of id shows that a session's age
    // counts from its start and that activity does not extend it.
    EXPECT_NE(second, first);
    EXPECT_EQ(posted[4]["session"]["unique_id"], second);
    // Kept in whole unix seconds: the pinned time plus the 903 s at which the last event was
    // raised.
    EXPECT_EQ(ProductAnalytics::lastEventTime, 1715941230 + 903);
}

TEST(ProductAnalyticsCountry, AnswerOrFailureDecidesTheCountry) {
    // A blank answer must become "Unknown", because an empty country would read as still undecided
    // and keep events waiting. The error case has a body, "France", that must not be taken as an
    // answer.
    const struct {
        const char* label;
        HttpResponse geo;
        const char* country;
    } cases[] = {{"answered", FakeHttpClient::Ok("Germany\n"), "Germany"},
                 {"blank answer", FakeHttpClient::Ok("  \n"), "Unknown"},
                 {"unreachable", FakeHttpClient::Offline(), "Unknown"},
                 {"error status", FakeHttpClient::Status(500, "France"), "Unknown"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts its own analytics, so its one lookup meets the answer under test.
        Analytics a(c.geo);
        ASSERT_TRUE(a.world.RunUntil([&] { return a.CountryKnown(); }, 10));
        EXPECT_EQ(a.Service().deviceCountry, c.country);
        auto geo = a.world.http.To("/geo/country");
        ASSERT_EQ(geo.size(), 1u);
        EXPECT_EQ(geo[0].request.method, "GET");
        EXPECT_EQ(geo[0].request.url, std::string(ServiceWorld::kBaseUrl) + "/geo/country");
        // Ten seconds is less than the fifteen that events wait, so a lookup that times out is
        // settled before they give up on it.
        EXPECT_DOUBLE_EQ(geo[0].request.timeoutSeconds, 10.0);
    }
}

TEST(ProductAnalyticsCountry, GeolocationAddressIsASetting) {
    ServiceWorld world;
    // Set before analytics is made, since the address is needed on its first frame. The Analytics
    // helper is not used here because its constructor would already have sent the lookup to the
    // usual address.
    Settings::Set("geolocation_url", "http://geo.test/where");
    world.AddConfig();
    world.AddNetwork();
    Object::Instantiate(ProductAnalyticsObject());
    world.Frame();
    // The fake matches on the path alone, so the full address is compared separately to show that
    // the host came from the setting too.
    ASSERT_EQ(world.http.To("/where").size(), 1u);
    EXPECT_EQ(world.http.To("/where")[0].request.url, "http://geo.test/where");
}

TEST(ProductAnalyticsCountry, EventsWaitForTheCountryUpToFifteenSeconds) {
    // The wait is 150 polls of 0.1 s. With the usual 0.25 s step each poll would take a whole step
    // and the total would be 37.5 s instead of 15 s.
    Analytics a(FakeHttpClient::Ok("Germany"), 0.05);
    a.world.http.fake.Hold(true);  // the lookup (and everything else) gets no answer
    ServiceWorld& w = a.world;
    // Restart analytics so its lookup is the held one.
    Object::Destroy(&a.Service().GetObject());
    // This frame completes the destruction before the new object is made and takes over as the
    // instance.
    w.Frame();
    Object::Instantiate(ProductAnalyticsObject());
    w.Frame();
    double raised = w.Now();
    a.Service().LevelEvent(P::LevelEventNameEnum::Start, P::PlanetNameEnum::GreenPlanet, 1);
    // Checked a little before and a little after 15 s, because polling on frame boundaries does
    // not end exactly on the limit.
    w.RunUntilTime(raised + 14.75);
    EXPECT_TRUE(w.http.To(kEventPath).empty());
    w.RunUntilTime(raised + 15.5);
    // Sent without a country; its own "session_start" now waits 150 steps in turn.
    auto posted = a.Posted();
    // Requests count as sent when they leave, so the post shows here although its answer is held
    // back.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["event"]["name"], "start_level");
    // An undecided country reads as null, which differs from the "Unknown" stored after a failed
    // lookup.
    EXPECT_TRUE(posted[0]["device"]["country"].is_null());
    EXPECT_TRUE(posted[0]["session"]["country"].is_null());
    w.RunUntilTime(raised + 30.5);
    auto* network = NetworkService::Instance;
    // The session opening is looked for in the network's queue rather than among the sent posts,
    // as answers are still held and the earlier post has not completed.
    ASSERT_EQ(network->requestsQueue.size(), 1u);
    EXPECT_EQ(network->requestsQueue[0].Body["event"]["name"], "session_start");
    // The event that went ahead without a country and the delayed opening still share one session
    // id.
    EXPECT_EQ(network->requestsQueue[0].Body["session"]["unique_id"],
              posted[0]["session"]["unique_id"]);
}

TEST(ProductAnalyticsDevice, TypeFollowsAspectRatioAndDiagonal) {
    // The ratio is the longer side divided by the shorter in whole numbers, and the size is the
    // diagonal in pixels divided by dpi. For 1280 x 800 the diagonal is about 1509 pixels: 9.4 in
    // at 160 dpi but 5 in at 300. The 2400 x 1080 screen would measure 26 in at 100 dpi and is
    // still "mobile", because its ratio is 2.
    const struct {
        ScreenMetrics screen;
        const char* type;
    } cases[] = {{{2048, 1536, 264.0f}, "tablet"},  // ratio 1, about 9.7 in
                 {{2400, 1080, 100.0f}, "mobile"},  // ratio 2, whatever the size
                 {{1280, 800, 160.0f}, "tablet"},   // about 9.4 in
                 {{1280, 800, 300.0f}, "mobile"},   // about 5 in
                 {{1536, 2048, 264.0f}, "tablet"},  // portrait alike
                 {{0, 0, 0.0f}, "mobile"}};
    // The last case has zero width, height and dpi; it has to give "mobile" without dividing by
    // zero.
    for (const auto& c : cases)
        EXPECT_EQ(ProductAnalytics::DeviceTypeFor(c.screen), c.type)
            << c.screen.width << "x" << c.screen.height << "@" << c.screen.dpi;
    // Display names with a space, as levels use them, map to the enum values that events are built
    // from.
    EXPECT_EQ(ProductAnalytics::PlanetFor("Green Planet"), P::PlanetNameEnum::GreenPlanet);
    EXPECT_EQ(ProductAnalytics::PlanetFor("Frozen Planet"), P::PlanetNameEnum::FrozenPlanet);
    EXPECT_EQ(ProductAnalytics::PlanetFor("Lava Planet"), P::PlanetNameEnum::LavaPlanet);
}

TEST(TimeUtilsText, OffsetsAndDates) {
    // A negative offset has one sign in front, and its hours and minutes come from the magnitude:
    // -34200 s is 9 h 30 min, written "-09:30:00".
    const struct {
        long seconds;
        const char* text;
    } cases[] = {{10800, "03:00:00"},
                 {-18000, "-05:00:00"},
                 {0, "00:00:00"},
                 {19800, "05:30:00"},
                 {-34200, "-09:30:00"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtils::UtcOffsetText(c.seconds), c.text);
    // Fractions of a second are dropped, not rounded: 999 ms after the epoch still shows second
    // 00.
    EXPECT_EQ(TimeUtils::IsoUtc(std::chrono::system_clock::from_time_t(0) +
                                std::chrono::milliseconds(999)),
              "1970-01-01T00:00:00");
}

}  // namespace
