// "/api/ab-test/v2": stable options per device and test, configurable lists, the record kept.
#include <map>
#include <set>

#include "BackendTest.h"

namespace {
using Result = HttpResponse::Result;
using nlohmann::ordered_json;
const std::string kAdsTest = "04_2023_ads_lots_or_control";

// Builds the request text once as a string, so that a test can compare what was stored with
// exactly what was sent.
std::string AbBody(const std::string& test, const std::string& device) {
    return ordered_json{{"name", test}, {"device", Device(device)}}.dump();
}

// The option answered, or "" when the answer was not a success.
std::string AskOption(HttpClient& http, const std::string& url, const std::string& test,
                      const std::string& device) {
    Fetched f = Fetch(http, PostJson(url, AbBody(test, device)));
    if (!f.done || f.response.result != Result::Success) return "";
    // The non-throwing parse yields a discarded value for text that is not JSON, and is_object is
    // false for it. A missing "option_to_show" reads as null through operator[], so it too ends in
    // "".
    auto answer = nlohmann::json::parse(f.response.body, nullptr, false);
    if (!answer.is_object() || !answer["option_to_show"].is_object()) return "";
    // EXPECT rather than ASSERT, since ASSERT cannot return from a function with a result; a wrong
    // device id fails the test but the option is still returned.
    EXPECT_EQ(answer["device_identifier"], device);
    return answer["option_to_show"]["name"].get<std::string>();
}

class AbTest : public BackendTest {
  protected:
    void Configure(BackendOptions& o) override {
        // Adds a second test with three options, so the cases cover a configured list beside the
        // ads test, which is not set here.
        o.abTestOptions["hat_colour"] = {"red", "green", "blue"};
    }
    std::string Ask(const std::string& test, const std::string& device) {
        return AskOption(http, Url("/api/ab-test/v2"), test, device);
    }
};

TEST_P(AbTest, EachDeviceKeepsItsOptionAndDevicesAreSpread) {
    std::map<std::string, std::set<std::string>> seen;  // test -> options seen
    // Enough devices to see every option: with an even spread, 60 devices would all miss one given
    // option of three with a chance of (2/3)^60, about 3 in 10^11.
    for (int i = 0; i < 60; ++i) {
        const std::string device = "device-" + std::to_string(i);
        for (const std::string& test : {kAdsTest, std::string("hat_colour")}) {
            std::string first = Ask(test, device);
            ASSERT_FALSE(first.empty()) << test << " " << device;
            // The same question again must give the same option.
            EXPECT_EQ(Ask(test, device), first) << test << " " << device;
            seen[test].insert(first);
        }
    }
    // Comparing whole sets catches an option that was not handed out as well as one that is not on
    // the list.
    EXPECT_EQ(seen[kAdsTest], (std::set<std::string>{"lots", "control"}));
    EXPECT_EQ(seen["hat_colour"], (std::set<std::string>{"red", "green", "blue"}));
}

TEST_P(AbTest, AssignmentSurvivesARestartWithAnotherStore) {
    // Eight devices make a lucky match unlikely: two options drawn afresh would agree for all
    // eight only once in 256 runs.
    std::map<std::string, std::string> before;
    for (int i = 0; i < 8; ++i)
        before["d" + std::to_string(i)] = Ask(kAdsTest, "d" + std::to_string(i));

    backend.Stop();
    // Fresh options with an empty store: nothing recorded earlier can help, so the same answer
    // must follow from the device and test alone. Only the ads test is asked, because hat_colour
    // from Configure is not set in these options.
    BackendOptions other;
    other.dbPath = NewStore("other");
    ASSERT_TRUE(backend.Start(other));
    for (const auto& [device, option] : before) EXPECT_EQ(Ask(kAdsTest, device), option) << device;
}

TEST_P(AbTest, TwoBackendsOnOneStoreAnswerTheOptionOnRecord) {
    // The second backend's list proposes other options: only the store can make them agree.
    LocalBackend second;
    // The copy keeps dbPath, so both backends share one store. The new list has no option in
    // common with red, green and blue, so agreement cannot come from computing the same choice
    // twice.
    BackendOptions o = options;
    o.abTestOptions["hat_colour"] = {"yellow", "purple"};
    ASSERT_TRUE(second.Start(o));
    const std::string secondUrl = second.BaseUrl() + "/api/ab-test/v2";
    for (int i = 0; i < 12; ++i) {
        // For i = 0 the second backend is asked first and may record "yellow"; the fixture's
        // backend must then answer "yellow" although its own list lacks it. For i = 1 the roles
        // are swapped.
        const std::string device = "shared-" + std::to_string(i);
        // Alternate which backend a device reaches first.
        std::string first =
            i % 2 ? Ask("hat_colour", device) : AskOption(http, secondUrl, "hat_colour", device);
        std::string other =
            i % 2 ? AskOption(http, secondUrl, "hat_colour", device) : Ask("hat_colour", device);
        ASSERT_FALSE(first.empty()) << device;
        EXPECT_EQ(other, first) << device;
        // A third request checks that the other backend's answer did not replace the record.
        EXPECT_EQ(Ask("hat_colour", device), first) << device;
    }
    second.Stop();
}

TEST_P(AbTest, EveryRequestIsRecorded) {
    const std::string body = AbBody(kAdsTest, "recorded-device");
    Fetched f = Fetch(http, PostJson(Url("/api/ab-test/v2"), body));
    ASSERT_EQ(f.response.result, Result::Success);
    auto answer = nlohmann::json::parse(f.response.body);

    auto stored = backend.Store().ListAbRequests();
    // ASSERT, because the lines below index the first element.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].testName, kAdsTest);
    EXPECT_EQ(stored[0].deviceId, "recorded-device");
    EXPECT_EQ(stored[0].option, answer["option_to_show"]["name"]);
    // Compared as text, so the body must be stored as it was sent and not rewritten from parsed
    // JSON.
    EXPECT_EQ(stored[0].body, body);
    EXPECT_TRUE(backend.Store().ListEvents().empty()) << "A/B requests are not analytics events";
}

TEST_P(AbTest, UnknownTestAndBadBodiesAreRefused) {
    Fetched unknown = Fetch(http, PostJson(Url("/api/ab-test/v2"), AbBody("no_such_test", "d1")));
    EXPECT_EQ(unknown.response.result, Result::ProtocolError);
    EXPECT_EQ(unknown.response.status, 404);

    ordered_json noId = {{"name", kAdsTest}, {"device", Device("d1")}};
    // Leaves the device object in place without its id, which separates this case from "no
    // device".
    noId["device"].erase("unique_id");
    const std::pair<const char*, std::string> bad[] = {
        {"not JSON", "name=04_2023"},
        {"no name", ordered_json{{"device", Device("d1")}}.dump()},
        {"name not a string", ordered_json{{"name", 4}, {"device", Device("d1")}}.dump()},
        {"no device", ordered_json{{"name", kAdsTest}}.dump()},
        {"device without id", noId.dump()},
    };
    // Each body is answered with 400, in contrast to the 404 for a well-formed request that names
    // an unknown test.
    for (const auto& [label, body] : bad) {
        Fetched f = Fetch(http, PostJson(Url("/api/ab-test/v2"), body));
        EXPECT_EQ(f.response.status, 400) << label;
        EXPECT_EQ(f.response.result, Result::ProtocolError) << label;
    }
    // Only the well-formed request for the unknown test is on record.
    auto stored = backend.Store().ListAbRequests();
    ASSERT_EQ(stored.size(), 1u);
    // No option was chosen for the unknown test, so its record holds an empty one.
    EXPECT_EQ(stored[0].option, "");
}

// Runs each case above once per kind of store.
INSTANTIATE_TEST_SUITE_P(Stores, AbTest, testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         StoreName);

}  // namespace
