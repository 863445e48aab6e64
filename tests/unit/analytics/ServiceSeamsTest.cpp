// The desktop service seams (app analytics, attribution, device information, crash reporter)
// and the attribution front and level statistics built on them.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "analytics/AttributionFront.h"
#include "analytics/CrashReporting.h"
#include "analytics/LevelsAnalyticsInternal.h"
#include "platform/services/AttributionService.h"
#include "platform/services/DesktopAppAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopCrashReporter.h"
#include "platform/services/DesktopDeviceInfo.h"
#include "platform/services/RecordingAttributionService.h"
#include "platform/services/RecordingCrashReporter.h"
#include "platform/services/SystemLanguage.h"
#include "support/ServiceWorld.h"

using testing_world::ServiceWorld;

namespace {

// Expects one complete JSON value per line and throws on a line that is not, which fails the
// calling test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Reading through the stream buffer keeps spaces and line breaks, which formatted extraction
    // would skip.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DesktopAppAnalytics, ReadinessCompletesOnAWorkerAndArrivesOnTheMainThread) {
    ServiceWorld world;
    struct Case {
        std::string path;
        bool available;
    };
    // The second path lies in folders that do not exist, so the log cannot be opened for writing
    // there.
    const Case cases[] = {{(world.dataDir / "app_analytics.jsonl").string(), true},
                          {(world.dataDir / "missing" / "dir" / "log.jsonl").string(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DesktopAppAnalyticsService service(c.path);
        // Optional, so that "no answer yet" can be told apart from an answer of false.
        std::optional<std::pair<bool, std::string>> answer;
        auto mainThread = std::this_thread::get_id();
        std::thread::id answeredOn;
        service.CheckDependencies([&](bool ok, std::string status) {
            answer = {ok, status};
            answeredOn = std::this_thread::get_id();
        });
        // Nothing may arrive inside the call itself; the worker's result is handed over by a later
        // frame.
        EXPECT_FALSE(answer);
        // The limit is very high because frames run on a stepped clock and pass quickly, while the
        // worker thread needs real time.
        ASSERT_TRUE(world.RunUntil([&] { return answer.has_value(); }, 1000000));
        EXPECT_EQ(answer->first, c.available);
        EXPECT_EQ(answeredOn, mainThread);
        if (c.available)
            EXPECT_EQ(answer->second, "Available");
        else
            EXPECT_NE(answer->second.find("cannot write"), std::string::npos);
    }
}

TEST(DesktopAppAnalytics, AppendsOneJsonLinePerEvent) {
    ServiceWorld world;
    // Set before the service is made, because without a path argument it places its file in this
    // folder.
    DataFolder::Set(world.dataDir.string());
    DesktopAppAnalyticsService service;
    EXPECT_EQ(service.Path(), (world.dataDir / "app_analytics.jsonl").string());
    service.LogEvent("main_menu_opened", {});
    service.LogEvent("level_start", {{"level", "3"}, {"planet", "Green Planet"}});
    service.LogTutorialBegin();
    // The file is read while the service is still alive, so each event has to reach the disk when
    // it is logged, not when the service closes.
    auto lines = ReadJsonLines(service.Path());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "main_menu_opened");
    EXPECT_TRUE(lines[0]["parameters"].empty());
    EXPECT_EQ(lines[1]["parameters"]["planet"], "Green Planet");
    EXPECT_EQ(lines[2]["name"], AppAnalyticsService::kTutorialBegin);
    EXPECT_EQ(lines[0]["time"].get<std::string>().size(), 20u);  // YYYY-MM-DDThh:mm:ssZ
}

// Puts a recording attribution service in the place of the main one for the length of a test, so
// that calls made by the front can be inspected.
class FrontWorld : public ::testing::Test {
  protected:
    void SetUp() override { AttributionService::SetMain(&attribution); }
    void TearDown() override {
        // Scene objects go first, while the service they use is still installed. The pointer is
        // then cleared before the recording member is destroyed, so it never points at a dead
        // object.
        SceneManager::Shutdown();
        AttributionService::SetMain(nullptr);
    }
    ServiceWorld world;
    RecordingAttributionService attribution;
};

TEST_F(FrontWorld, StartsWithKeyAndAppIdFromSettingsAndLogsEachCallbackUnderItsTag) {
    // The key and app id are set before the front is created, as it reads them when it starts.
    Settings::Set("attribution_dev_key", "Ab3dEf6hIj9lMn2pQr5tUv");
    Settings::Set("attribution_app_id", "id000000001");
    Object::Instantiate(AttributionServiceObject());
    // A second front removes itself in favour of the first, and the reference turns false once
    // that has happened. The counts of one below show that it did not start the service again.
    Ref<Object> second(Object::Instantiate(AttributionServiceObject()));
    world.Frame();
    EXPECT_FALSE(second);
    ASSERT_NE(AttributionFront::Instance, nullptr);
    EXPECT_EQ(attribution.starts, 1);
    EXPECT_EQ(attribution.trackingStarts, 1);
    EXPECT_EQ(attribution.devKey, "Ab3dEf6hIj9lMn2pQr5tUv");
    EXPECT_EQ(attribution.appId, "id000000001");
    EXPECT_EQ(attribution.listener(), AttributionFront::Instance);
    // The developer key is handed to the service but must not appear in the log.
    EXPECT_FALSE(world.log.Contains("Ab3dEf6hIj9lMn2pQr5tUv"));

    // Calls the front through the listener it registered, the same route a real service would
    // take.
    AttributionListener& l = *attribution.listener();
    l.onConversionDataSuccess(R"({"install_type":"organic"})");
    l.onConversionDataFail("timeout");
    l.onAppOpenAttribution(R"({"link":"x"})");
    l.onAppOpenAttributionFailure("no link");
    using Entry = std::pair<std::string, std::string>;
    EXPECT_EQ(attribution.logs,
              (std::vector<Entry>{{"onConversionDataSuccess", R"({"install_type":"organic"})"},
                                  {"onConversionDataFail", "timeout"},
                                  {"onAppOpenAttribution", R"({"link":"x"})"},
                                  {"onAppOpenAttributionFailure", "no link"}}));
    Object::Destroy(&AttributionFront::Instance->GetObject());
    world.Frame();
    EXPECT_EQ(attribution.listener(), nullptr);  // no callbacks into a destroyed front
}

TEST(DesktopAttribution, NeverWritesTheKeyAndReportsConversionOnTheMainThread) {
    ServiceWorld world;
    // Records which callback came and with what text, marked "ok " or "fail " in front.
    struct Listener : AttributionListener {
        std::vector<std::string> got;
        void onConversionDataSuccess(const std::string& d) override { got.push_back("ok " + d); }
        void onConversionDataFail(const std::string& e) override { got.push_back("fail " + e); }
        void onAppOpenAttribution(const std::string&) override {}
        void onAppOpenAttributionFailure(const std::string&) override {}
    } listener;
    const std::string key = "Zz9Yy8Xx7Ww6Vv5Uu4Tt3S";
    DesktopAttributionService service((world.dataDir / "attribution.jsonl").string());
    service.Start(key, "app-7", &listener);
    service.StartTracking();
    EXPECT_TRUE(listener.got.empty());  // callbacks come on a later frame
    world.Frame();
    ASSERT_EQ(listener.got.size(), 1u);
    // Skips the three characters of the "ok " mark to get back the JSON the service sent.
    auto data = AttributionService::JsonToMap(listener.got[0].substr(3));
    EXPECT_EQ(data["install_type"], "organic");
    // The map holds text only, so the flag arrives as the word "true".
    EXPECT_EQ(data["first_launch"], "true");
    service.Log("onConversionDataSuccess", "{}");

    // A second service on the same file, so the log read at the end covers the accepted key and
    // the refused one.
    DesktopAttributionService again((world.dataDir / "attribution.jsonl").string());
    again.Start("short-key", "app-7", &listener);
    again.StartTracking();
    again.RemoveListener(&listener);  // already posted: still never delivered
    world.Frame();
    // Still the single entry from the first service: the callback queued before the removal was
    // dropped.
    EXPECT_EQ(listener.got.size(), 1u);
    again.Start("short-key", "app-7", &listener);
    again.StartTracking();
    world.Frame();
    // Start does not report a refused key itself; the failure comes through the listener on a
    // later frame, just as success does.
    EXPECT_EQ(listener.got.back(), "fail invalid developer key");

    std::string log = ReadAll(world.dataDir / "attribution.jsonl");
    // Neither key may be in the file, the refused one included, while the tag logged through Log
    // must be there.
    EXPECT_EQ(log.find(key), std::string::npos);
    EXPECT_EQ(log.find("short-key"), std::string::npos);
    EXPECT_NE(log.find("\"tag\":\"onConversionDataSuccess\""), std::string::npos);
    // Text that is not JSON gives an empty map instead of an exception.
    EXPECT_TRUE(AttributionService::JsonToMap("not json").empty());
}

TEST(DesktopDevice, IdentifierIsMadeOnceAndKeptAcrossInstances) {
    ServiceWorld world(0.05, /*fixedDevice=*/false);
    std::string file = (world.dataDir / "device_id").string();
    // Each of these objects lasts for one expression only, so an id that stays the same must have
    // come from the file and not from memory.
    std::string first = DesktopDeviceInfo(file).UniqueId();
    EXPECT_TRUE(DesktopDeviceInfo::IsValidId(first));
    EXPECT_EQ(DesktopDeviceInfo(file).UniqueId(), first);
    {
        // The block closes the stream, which puts the damaged text on disk before the next object
        // reads it.
        std::ofstream damaged(file, std::ios::trunc);
        damaged << "xyz\n";
    }
    std::string fresh = DesktopDeviceInfo(file).UniqueId();
    EXPECT_NE(fresh, first);
    EXPECT_TRUE(DesktopDeviceInfo::IsValidId(fresh));
    EXPECT_TRUE(world.log.Contains("is damaged; a new id is made"));
    // The replacement id was saved as well: another new object reads the same one back.
    EXPECT_EQ(DesktopDeviceInfo(file).UniqueId(), fresh);

    DesktopDeviceInfo device(file);
    EXPECT_FALSE(device.Model().empty());
    EXPECT_NE(device.OsVersion().find("Linux"), std::string::npos);
    EXPECT_EQ(device.AppVersion(), ORBIT_VERSION);
    auto names = SystemLanguage::Names();
    // The language depends on the machine that runs the test, so only its membership in the known
    // list is checked.
    EXPECT_NE(std::find(names.begin(), names.end(), device.Language()), names.end());
}

TEST(SystemLanguageNames, MapsLocalesToTheList) {
    // The encoding after the dot and the variant after "@" do not count, and a hyphen works like
    // an underscore. For Chinese the region decides: CN is simplified, TW traditional, and none
    // gives the plain name. Locales with no language, and codes that are not known, give
    // "Unknown".
    const std::pair<const char*, const char*> cases[] = {{"de_DE.UTF-8", "German"},
                                                         {"pt_BR", "Portuguese"},
                                                         {"en-US", "English"},
                                                         {"zh_CN.UTF-8", "ChineseSimplified"},
                                                         {"zh_TW", "ChineseTraditional"},
                                                         {"zh", "Chinese"},
                                                         {"sr_RS@latin", "SerboCroatian"},
                                                         {"nb_NO.UTF-8", "Norwegian"},
                                                         {"he_IL", "Hebrew"},
                                                         {"C", "Unknown"},
                                                         {"POSIX", "Unknown"},
                                                         {"", "Unknown"},
                                                         {"xx_YY", "Unknown"}};
    for (const auto& [locale, name] : cases)
        EXPECT_EQ(SystemLanguage::FromLocale(locale), name) << locale;
    EXPECT_EQ(SystemLanguage::Names().size(), 43u);
}

TEST(CrashReporterOptions, GameTurnsOffNotRespondingDetection) {
    RecordingCrashReporter recording;
    CrashReporter::SetMain(&recording);
    CustomAnalytics::CrashReporting::Configure();
    // Cleared before the checks, because a failing ASSERT leaves the function at once and would
    // keep the main pointer on a local that is gone.
    CrashReporter::SetMain(nullptr);
    ASSERT_TRUE(recording.started);
    EXPECT_FALSE(recording.started->detectNotResponding);
    // Compared with freshly built options, so the limit is shown to keep its default and only
    // detection is switched off.
    EXPECT_DOUBLE_EQ(recording.started->notRespondingSeconds,
                     CrashReporterOptions{}.notRespondingSeconds);
}

TEST(CrashReporterOptions, DesktopWatchdogRunsOnlyWhenDetectionIsOn) {
    ServiceWorld world;
    auto path = world.dataDir / "crash_reports.jsonl";
    DesktopCrashReporter off(path.string());
    off.Start(CustomAnalytics::CrashReporting::GameOptions());
    EXPECT_TRUE(off.Started());
    EXPECT_FALSE(off.WatchdogRunning());

    // The hang check itself, at chosen times after a beat: reported once per stall.
    CrashReporterOptions on;
    DesktopCrashReporter checker((world.dataDir / "hangs.jsonl").string());
    checker.Start(on);
    EXPECT_TRUE(checker.WatchdogRunning());
    checker.Heartbeat();
    // Read just after the heartbeat, so the true gap is slightly longer than the offsets below.
    // The default limit lies between 4 and 6 s, and both stay well away from it.
    auto beat = std::chrono::steady_clock::now();
    EXPECT_FALSE(checker.CheckNotResponding(beat + std::chrono::seconds(4)));
    EXPECT_TRUE(checker.CheckNotResponding(beat + std::chrono::seconds(6)));
    // Still true while the stall lasts, but it adds no second report; the file holds one line
    // after both positive checks.
    EXPECT_TRUE(checker.CheckNotResponding(beat + std::chrono::seconds(7)));
    auto lines = ReadJsonLines(world.dataDir / "hangs.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "not_responding");
}

TEST(LevelStatistics, LogsOneEntryWithRunningMeansPerLevel) {
    ServiceWorld world;
    // Builds an enemy with just the two values the report averages.
    auto enemy = [](int health, int damage) {
        EnemyParameters e;
        e.enemyHealth = health;
        e.enemyDamage = damage;
        return e;
    };
    LevelsCollection levels;
    levels.levelParameters.resize(3);
    levels.levelParameters[0].levelNumber = 1;
    levels.levelParameters[0].enemyParameters = {enemy(10, 3), enemy(30, 4)};
    levels.levelParameters[1].levelNumber = 2;  // no enemies
    levels.levelParameters[2].levelNumber = 3;
    levels.levelParameters[2].enemyParameters = {enemy(6, 1), enemy(6, 1), enemy(9, 2)};
    // Each line has the level number, the enemy count, mean health and mean damage. Level 1 gives
    // (10 + 30) / 2 = 20 and (3 + 4) / 2 = 3.5. Level 2 has no enemies and prints zeros instead of
    // dividing by zero. Level 3 gives 21 / 3 = 7 and 4 / 3, printed as 1.3333334 in single
    // precision.
    const std::string expected = "1,2,20,3.5 \n2,0,0,0 \n3,3,7,1.3333334 \n";
    EXPECT_EQ(LevelsAnalyticsInternal::Report(levels), expected);
    auto* tool = Object::Create("LevelsAnalytics")->AddComponent<LevelsAnalyticsInternal>();
    // Filled in before the first frame, because the component logs its report when it starts.
    tool->levelsCollection = levels;
    world.Frame();
    auto lines = world.log.Lines();
    // The whole report is a single log entry with its line breaks inside, so it is matched as one
    // string and must occur once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
}

}  // namespace
