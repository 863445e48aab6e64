// A/B options: the request, the stored option with its app-analytics event, and answers that
// cannot be used.
#include <gtest/gtest.h>

#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "network/AbTest.h"
#include "support/ServiceWorld.h"

using Quorvex::ProductAnalytics::ProductAnalytics;
using Json = nlohmann::ordered_json;
using testing_world::ServiceWorld;

namespace {

// Sent as the name in the request body and also built into the app-analytics event name.
constexpr const char* kTest = "04_2023_ads_lots_or_control";
constexpr const char* kPath = "/api/ab-test/v2";

// Network, product analytics (country known) and the game state, whose start asks for the
// options of the test in use.
class AbWorld {
  public:
    explicit AbWorld(HttpResponse answer, bool analyticsFirst = true) {
        // Answers are registered before the services come up, because requests go out as soon as
        // these start. The order after that is config, network, analytics, then the controller,
        // whose first frame asks for the option.
        world.http.fake.SetAnswer("/ping", FakeHttpClient::Ok());
        world.http.fake.SetAnswer("/geo/country", FakeHttpClient::Ok("Germany"));
        world.http.fake.SetAnswer(kPath, std::move(answer));
        world.http.fake.SetAnswer("/api/analytics/event", FakeHttpClient::Ok());
        world.AddConfig();
        world.AddNetwork();
        world.Frame();
        // Without analytics no country is looked up, which keeps the option request waiting until
        // StartAnalytics is called.
        if (analyticsFirst) StartAnalytics();
        controller = Object::Create("GameController")->AddComponent<GameController>();
        world.Frame();
    }
    void StartAnalytics() {
        Object::Instantiate(ProductAnalyticsObject());
        world.Frame();
    }
    // "control" is the fallback given here, so getting it back does not show whether an answer
    // came; Answered reads that from the log.
    std::string Option() const { return controller->GetSessionAbTestOption(kTest, "control"); }
    bool Answered() { return world.log.Contains("Successful AB test request"); }
    ServiceWorld world;
    GameController* controller = nullptr;
};

TEST(AbTests, OptionIsStoredAndLoggedAsOneRunTogetherEventName) {
    AbWorld ab(FakeHttpClient::Ok(
        R"({"option_to_show":{"name":"lots"},"device_identifier":"d-1","extra":1})"));
    // The constructor has already run the controller's first frame, yet the answer is only taken
    // in on a later one.
    EXPECT_EQ(ab.Option(), "control");  // nothing arrived yet
    ASSERT_TRUE(ab.world.RunUntil([&] { return ab.Option() == "lots"; }, 100));
    // A test that was never asked for gives back the caller's own default.
    EXPECT_EQ(ab.controller->GetSessionAbTestOption("never_requested", "dflt"), "dflt");

    auto sent = ab.world.http.To(kPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].request.method, "POST");
    Json body = Json::parse(sent[0].request.body);
    EXPECT_EQ(body["name"], kTest);
    // The ordered JSON type keeps keys as they were sent, so this checks their order as well as
    // their names; the default type would sort them.
    std::vector<std::string> keys;
    for (auto it = body["device"].begin(); it != body["device"].end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"unique_id", "platform", "type", "model", "os_version",
                                        "language", "country", "device_timezone", "app_version"}));
    EXPECT_EQ(body["device"]["country"], "Germany");

    ASSERT_TRUE(ab.world.RunUntil([&] { return !ab.world.appAnalytics.Events().empty(); }, 100));
    // The name is "ab_", the test name and the option with nothing between the last two, so
    // "control" and "lots" run together as "controllots".
    EXPECT_EQ(ab.world.appAnalytics.Names(),
              std::vector<std::string>{"ab_04_2023_ads_lots_or_controllots"});
}

TEST(AbTests, UnusableAnswersLeaveTheDefaultWithOneLine) {
    // Each body fails at a different point: not JSON, not an object, no option, an option that is
    // no object, a name that is no string, and no name at all.
    const char* bodies[] = {"not json at all",
                            "[1,2]",
                            "{}",
                            R"({"option_to_show":"lots"})",
                            R"({"option_to_show":{"name":3}})",
                            R"({"option_to_show":{}})"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // A new world for each body, so the count of one log line below belongs to this body
        // alone.
        AbWorld ab(FakeHttpClient::Ok(body));
        // The request counts as successful even when its body cannot be used, since the status is
        // fine; only the parsing afterwards rejects it.
        ASSERT_TRUE(ab.world.RunUntil([&] { return ab.Answered(); }, 100));
        // Two more seconds let a repeated log line or a late event show up before the checks.
        ab.world.RunFor(2.0);
        EXPECT_EQ(ab.Option(), "control");
        EXPECT_EQ(ab.world.log.Count("AB test answer for \"04_2023_ads_lots_or_control\" ignored"),
                  1);
        EXPECT_TRUE(ab.world.appAnalytics.Events().empty());
        // Shows that nothing was stored, so the "control" read above is the caller's fallback and
        // not a saved option.
        EXPECT_TRUE(ab.controller->currentSessionTests.empty());
    }
}

TEST(AbTests, ErrorStatusKeepsTheDefaultForTheRun) {
    AbWorld ab(FakeHttpClient::Status(500));
    // Long enough for a repeat request to show; the single one counted below means a failed
    // request is not tried again in that time.
    ab.world.RunFor(30.0);
    EXPECT_EQ(ab.world.http.To(kPath).size(), 1u);
    EXPECT_EQ(ab.Option(), "control");
    EXPECT_FALSE(ab.Answered());
}

TEST(AbTests, RequestWaitsForTheCountryLookup) {
    AbWorld ab(FakeHttpClient::Ok(R"({"option_to_show":{"name":"lots"}})"),
               /*analyticsFirst=*/false);
    ab.world.RunFor(5.0);
    EXPECT_TRUE(ab.world.http.To(kPath).empty());
    // Taken before analytics starts, so the span measured below includes the country lookup as
    // well as the wait after it.
    double lookedUp = ab.world.Now();
    ab.StartAnalytics();
    ASSERT_TRUE(ab.world.RunUntil([&] { return !ab.world.http.To(kPath).empty(); }, 100));
    // Polled every 0.1 s, it leaves right after the country is in, well before 15 s.
    EXPECT_LT(ab.world.http.To(kPath)[0].at - lookedUp, 0.5);
    EXPECT_EQ(Json::parse(ab.world.http.To(kPath)[0].request.body)["device"]["country"], "Germany");
}

TEST(AbTestModel, ParsesTheOptionAndIgnoresOtherKeys) {
    std::string why;
    auto test = Models::AbTest::Parse(
        R"({"device_identifier":"x","option_to_show":{"name":"control","w":2}})", &why);
    ASSERT_TRUE(test);
    EXPECT_EQ(test->option_to_show.name, "control");
    EXPECT_EQ(test->device_identifier, "x");
    // A null option is reported with the same message as an absent one.
    EXPECT_FALSE(Models::AbTest::Parse("{\"option_to_show\":null}", &why));
    EXPECT_EQ(why, "the answer has no \"option_to_show\"");
}

}  // namespace
