// "/dashboard" opened in a real headless browser after a seeded run of levels: the numbers on
// the page are the ones the store holds. And who may open it.
#include <unistd.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "BackendTest.h"
#include "ChildProcess.h"
#include "platform/engine/Log.h"

namespace {
using nlohmann::json;
using Result = HttpResponse::Result;
const std::string kProgram = std::string(ORBIT_BIN_DIR) + "/orbit-raid-backend";

// The browser: $ORBIT_CHROMIUM, else chromium on PATH; "" when there is none.
std::string Chromium() {
    if (const char* env = std::getenv("ORBIT_CHROMIUM")) return env;
    for (const char* dir : {"/usr/bin", "/usr/local/bin", "/bin"}) {
        std::string path = std::string(dir) + "/chromium";
        if (access(path.c_str(), X_OK) == 0) return path;
    }
    return "";
}

// The page as the browser built it: data-key -> the text of its cell.
std::map<std::string, std::string> PageValues(const std::string& dom) {
    std::map<std::string, std::string> out;
    static const std::regex cell("data-key=\"([^\"]+)\">([^<]*)<");
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), cell); it != std::sregex_iterator();
         ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

TEST_P(BackendTest, DashboardInTheBrowserShowsTheStoredFigures) {
    const std::string browser = Chromium();
    if (browser.empty())
        GTEST_SKIP() << "chromium not installed: the dashboard's page is not opened";

    ChildProcess seed({kProgram, "load", "--url", backend.BaseUrl(), "--clients", "5", "--events",
                       "60", "--run-id", "dash"});
    ASSERT_EQ(seed.Wait(60), 0) << seed.Output();

    // What the page must say, counted here from the store's own records.
    std::map<std::string, long> expected;
    std::map<std::string, std::string> optionOf;
    for (const StoredAbRequest& r : backend.Store().ListAbRequests())
        optionOf[r.deviceId] = r.option;
    std::map<std::string, std::string> sessionStart;  // session -> its first device time
    const std::map<std::string, std::string> column = {{"start_level", "starts"},
                                                       {"die_level", "deaths"},
                                                       {"restore_health_level", "continues"},
                                                       {"quit_level", "quits"},
                                                       {"complete_level", "completions"}};
    for (const StoredEvent& e : backend.Store().ListEvents()) {
        json body = json::parse(e.body);
        const json& event = body["event"];
        std::string& first = sessionStart[body["session"]["unique_id"].get<std::string>()];
        const std::string time = event["device_time_utc"];
        if (first.empty() || time < first) first = time;
        auto c = column.find(e.name);
        if (c != column.end())
            ++expected[event["planet_name"].get<std::string>() + "/" +
                       std::to_string(event["level_numer"].get<int>()) + ":" + c->second];
        if (e.name == "ad_impression" && event["ad_type"] == "INTERSTITIAL")
            ++expected["04_2023_ads_lots_or_control/" + optionOf.at(e.deviceId) + ":interstitials"];
    }
    for (const auto& [device, option] : optionOf)
        ++expected["04_2023_ads_lots_or_control/" + option + ":devices"];
    expected["events"] = static_cast<long>(backend.Store().ListEvents().size());
    for (const auto& [session, time] : sessionStart) ++expected[time.substr(0, 10) + ":sessions"];
    ASSERT_GT(expected["GREEN_PLANET/1:starts"], 0) << "the seeded run plays levels";

    std::vector<std::string> argv = {browser,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--disable-quic",
                                     "--user-data-dir=" + dir.File("chromium"),
                                     "--dump-dom",
                                     Url("/dashboard")};
    if (geteuid() == 0)
        argv.insert(argv.begin() + 1, "--no-sandbox");  // it will not start as root otherwise
    // The page goes to stdout, the browser's chatter to a file of its own.
    std::string command;
    for (const auto& a : argv) command += "'" + a + "' ";
    ChildProcess page({"/bin/sh", "-c", command + "2>" + dir.File("chromium.log")});
    ASSERT_EQ(page.Wait(90), 0) << page.Output();
    auto values = PageValues(page.Output());
    ASSERT_FALSE(values.empty()) << page.Output().substr(0, 2000);
    for (const auto& [key, count] : expected) {
        auto it = values.find(key);
        ASSERT_NE(it, values.end()) << key;
        EXPECT_EQ(it->second, std::to_string(count)) << key;
    }
    // Rows the run never produced stay off the page rather than showing zeros.
    size_t levelRows = 0;
    for (const auto& [key, text] : values) levelRows += key.find(":starts") != std::string::npos;
    std::set<std::string> played;
    for (const auto& [key, count] : expected)
        if (key.find(":starts") != std::string::npos) played.insert(key);
    EXPECT_EQ(levelRows, played.size());
    EXPECT_NE(page.Output().find("<svg"), std::string::npos) << "the charts are drawn on the page";
}

// Who may open the dashboard: loopback without a token; anywhere else only with the token,
// which is then asked on loopback too.
TEST(Dashboard, AsksForItsTokenWhereverOneIsSetOrTheAddressIsNotLoopback) {
    struct Case {
        const char* label;
        const char* host;
        const char* token;   // the setting
        const char* header;  // the Authorization header sent, or null
        const char* query;   // "?token=..." sent, or null
        int status;
    };
    const Case cases[] = {
        {"loopback, no token set", "127.0.0.1", "", nullptr, nullptr, 200},
        {"every address, no token set", "0.0.0.0", "", nullptr, nullptr, 403},
        {"every address, token in the header", "0.0.0.0", "s3cret-token", "Bearer s3cret-token",
         nullptr, 200},
        {"token set, none sent", "127.0.0.1", "s3cret-token", nullptr, nullptr, 401},
        {"token set, a wrong one", "127.0.0.1", "s3cret-token", "Bearer s3cret-tokeN", nullptr,
         401},
        {"token set, a prefix of it", "127.0.0.1", "s3cret-token", "Bearer s3cret", nullptr, 401},
        {"token set, sent in the address", "127.0.0.1", "s3cret-token", nullptr, "s3cret-token",
         200},
    };
    TempDir dir;
    CurlHttpClient http;
    for (const Case& c : cases) {
        Log::Capture log;
        LocalBackend backend;
        BackendOptions o;
        o.dbPath = dir.File("dashboard.db");
        o.host = c.host;
        o.dashboardToken = c.token;
        ASSERT_TRUE(backend.Start(o)) << c.label;
        HttpRequest r = Get(backend.BaseUrl() + "/dashboard" +
                            (c.query ? std::string("?token=") + c.query : ""));
        if (c.header) r.headers = {{"Authorization", c.header}};
        Fetched f = Fetch(http, r);
        EXPECT_EQ(f.response.status, c.status) << c.label;
        if (c.status == 200)
            EXPECT_NE(f.response.body.find("Orbit Raid dashboard"), std::string::npos) << c.label;
        // The game's own API stays open whoever asks.
        EXPECT_EQ(Fetch(http, Get(backend.BaseUrl() + "/ping")).response.status, 200) << c.label;
        EXPECT_FALSE(log.Contains("s3cret")) << c.label << ": the token never reaches the log";
        backend.Stop();
    }
}

}  // namespace
