#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "core/LevelProgressDatabase.h"
#include "platform/store/Database.h"
#include "support/TempDir.h"

namespace {
struct RunResult {
    int exitCode = -1;
    std::vector<std::string> autoplayLines;
    /// The lines that end a run: "completed in" or "failed:".
    std::vector<std::string> resultLines;
    std::deque<std::string> lastLines;
    /// The level's own lines about deaths, continues and taps, in order.
    std::string flow;
    std::string Tail() const {
        std::string t;
        for (const auto& l : lastLines) t += l;
        return t;
    }
};

// Runs the real game binary and keeps the lines the bot wrote.
RunResult RunGame(const std::string& arguments) {
    RunResult r;
    const std::string command = std::string(ORBIT_BIN_DIR) + "/orbit-raid " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string s(line);
        if (s.find("autoplay:") != std::string::npos) {
            r.autoplayLines.push_back(s);
            if (s.find(" completed in ") != std::string::npos ||
                s.find(" failed: ") != std::string::npos)
                r.resultLines.push_back(s);
        }
        if (s.find("Level lost") != std::string::npos || s.find("Continue ") == 0 ||
            s.find("input script: tapped") != std::string::npos)
            r.flow += s;
        r.lastLines.push_back(s);
        if (r.lastLines.size() > 40) r.lastLines.pop_front();
    }
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
// What the in-process backend of a finished run stored, one JSON line per event.
std::string BackendEvents(const std::string& database) {
    std::string out;
    const std::string command =
        std::string(ORBIT_BIN_DIR) + "/orbit-raid-backend events --db " + database + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) out += line;
    pclose(pipe);
    return out;
}
}  // namespace

struct LevelCase {
    int planet = 0;
    int level = 0;
};

// Every level of every planet of the shipped records.
std::vector<LevelCase> EveryLevel() {
    std::ifstream in(std::string(ORBIT_SOURCE_DATA_DIR) + "/planets.json");
    const auto j = nlohmann::json::parse(in);
    std::vector<LevelCase> out;
    const auto& planets = j["PlanetParameters"];
    for (size_t p = 0; p < planets.size(); ++p)
        for (size_t l = 0; l < planets[p]["levelsCollection"]["levelParameters"].size(); ++l)
            out.push_back({static_cast<int>(p), static_cast<int>(l) + 1});
    return out;
}

class AutoplayTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(AutoplayTest, BotKillsEveryAlienAndReachesThePortal) {
    TempDir dir;
    const LevelCase c = GetParam();
    const std::string prefix =
        "autoplay: " + std::to_string(c.planet) + " " + std::to_string(c.level);
    // A fixed seed: the aliens' attack choices are random, so the suite plays one draw (the
    // bot's win rate over unseeded draws is measured by scripts/autoplay-win-rates.sh).
    RunResult r =
        RunGame("--headless --seed 3 --data-dir " + dir.Path() + " --planet " +
                std::to_string(c.planet) + " --level " + std::to_string(c.level) + " --autoplay");
    ASSERT_EQ(r.resultLines.size(), 1u) << r.Tail();
    const std::regex done(prefix + " completed in [0-9]+\\.[0-9] s\n?");
    EXPECT_TRUE(std::regex_search(r.resultLines[0], done)) << r.resultLines[0];
    EXPECT_EQ(r.exitCode, 0) << r.Tail();
    // The count comes from the level's own tally, so a portal reached past live aliens shows.
    const std::regex tally(prefix + " killed ([0-9]+) of ([0-9]+) aliens");
    std::smatch m;
    bool found = false;
    for (const std::string& line : r.autoplayLines)
        if (std::regex_search(line, m, tally)) {
            found = true;
            EXPECT_GT(std::stoi(m[2]), 0) << line;
            EXPECT_EQ(m[1], m[2]) << line;
        }
    EXPECT_TRUE(found) << r.Tail();
    // The run waited for its queued events: the completed level reached the backend.
    const std::string events = BackendEvents(dir.File("backend.db"));
    const std::regex completed(
        "\"name\":\"complete_level\"[^\n]*\"level_numer\":" + std::to_string(c.level) + "[,}]");
    EXPECT_TRUE(std::regex_search(events, completed)) << events;
}

// One test per level, so ctest -j plays them side by side.
INSTANTIATE_TEST_SUITE_P(AllPlanets, AutoplayTest, ::testing::ValuesIn(EveryLevel()),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Planet" + std::to_string(info.param.planet) + "Level" +
                                    std::to_string(info.param.level);
                         });

// Draws of Green Planet level 6 that bring the hero to its spike field and the platform over it
// at different moments of the platform's shuttle and of the aliens' attacks.
TEST(AutoplaySpikesTest, HardDrawsOfTheFirstPlatformPitStillCrossIt) {
    for (int seed : {5, 6, 9, 21}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        RunResult r = RunGame("--headless --seed " + std::to_string(seed) + " --data-dir " +
                              dir.Path() + " --planet 0 --level 6 --autoplay");
        ASSERT_EQ(r.resultLines.size(), 1u) << r.Tail();
        EXPECT_NE(r.resultLines[0].find("autoplay: 0 6 completed in "), std::string::npos)
            << r.resultLines[0];
    }
}

// Draws of the Lava Planet boss fight that once killed the hero: the half-arc embers it jumped
// into, slag discs and aimed orbs fired from close by (29, 70), and an ember it ran into from
// behind on the way to the portal after the kill (75).
TEST(AutoplayBossTest, HardDrawsOfTheMagmaTitanFightAreWon) {
    for (int seed : {29, 70, 75}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        RunResult r = RunGame("--headless --seed " + std::to_string(seed) + " --data-dir " +
                              dir.Path() + " --planet 2 --level 12 --autoplay");
        ASSERT_EQ(r.resultLines.size(), 1u) << r.Tail();
        EXPECT_NE(r.resultLines[0].find("autoplay: 2 12 completed in "), std::string::npos)
            << r.resultLines[0];
        bool allKilled = false;
        for (const std::string& line : r.autoplayLines)
            allKilled |= line.find("autoplay: 2 12 killed 7 of 7 aliens") != std::string::npos;
        EXPECT_TRUE(allKilled) << r.Tail();
    }
}

TEST(AutoplayFailureTest, ANonexistentLevelEndsWithOneFailedLine) {
    TempDir dir;
    RunResult r =
        RunGame("--headless --data-dir " + dir.Path() + " --planet 0 --level 99 --autoplay");
    ASSERT_EQ(r.autoplayLines.size(), 1u) << r.Tail();
    ASSERT_EQ(r.resultLines.size(), 1u) << r.Tail();
    EXPECT_NE(r.resultLines[0].find("autoplay: 0 99 failed: "), std::string::npos)
        << r.resultLines[0];
    EXPECT_EQ(r.exitCode, 1);
}

TEST(AutoplayFailureTest, ARunThatCannotReachThePortalEndsWithOneFailedLine) {
    struct Case {
        const char* name;
        std::vector<double> player, portal;
        const char* reason;
    };
    const Case cases[] = {
        // Over the first spike field, with no jump left to get out.
        {"dropped onto spikes", {42.24, -1.06}, {115.2, -1.06}, "failed: died on spikes at x "},
        // The portal high in the sky: with the aliens dead the hero runs on into the level's
        // right end and stays there.
        {"portal out of reach", {3.0, -1.06}, {115.2, 40.0}, "failed: stuck for 8 seconds at x "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir, records;
        // The whole data folder: the data root gives the maps and pictures as well.
        std::filesystem::copy(ORBIT_SOURCE_DATA_DIR, records.Path(),
                              std::filesystem::copy_options::recursive);
        std::ifstream in(records.File("planets.json"));
        auto j = nlohmann::ordered_json::parse(in);
        in.close();
        auto& level = j["PlanetParameters"][0]["levelsCollection"]["levelParameters"][0];
        level["playerPosition"] = c.player;
        level["portalPosition"] = c.portal;
        std::ofstream(records.File("planets.json")) << j.dump(2);
        RunResult r = RunGame("--headless --data-dir " + dir.Path() + " --data-root " +
                              records.Path() + " --planet 0 --level 1 --autoplay");
        ASSERT_EQ(r.resultLines.size(), 1u) << r.Tail();
        EXPECT_NE(r.resultLines[0].find(std::string("autoplay: 0 1 ") + c.reason),
                  std::string::npos)
            << r.resultLines[0];
        EXPECT_EQ(r.exitCode, 1);
    }
}

namespace {
// One value of the player's store, as the support tool prints it.
std::string PrefsGet(const std::string& dataDir, const std::string& key) {
    const std::string command = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools prefs --data-dir " +
                                dataDir + " get '" + key + "' 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, pipe)) out += buf;
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

int PickedUp(const RunResult& r) {
    const std::regex picked("picked up ([0-9]+) coins");
    std::smatch m;
    for (const std::string& line : r.autoplayLines)
        if (std::regex_search(line, m, picked)) return std::stoi(m[1]);
    return -1;
}

int FirstLevelCoinsReward() {
    std::ifstream in(std::string(ORBIT_SOURCE_DATA_DIR) + "/planets.json");
    auto j = nlohmann::json::parse(in);
    return j["PlanetParameters"][0]["levelsCollection"]["levelParameters"][0]["coinsReward"];
}
}  // namespace

// The run ends through the rewards panel: the reward is credited once (twice with the
// advertisement), the stars are in the progress database, and a replay pays the level's
// reward again without counting a second completion.
TEST(AutoplayRewardsTest, TheRewardIsCreditedOnceAndAReplayPaysAgain) {
    const int reward = FirstLevelCoinsReward();
    for (bool doubled : {false, true}) {
        SCOPED_TRACE(doubled ? "doubled" : "plain");
        TempDir dir;
        const std::string args = "--headless --seed 3 --data-dir " + dir.Path() +
                                 " --planet 0 --level 1 --autoplay" + (doubled ? "-double" : "");
        RunResult first = RunGame(args);
        ASSERT_EQ(first.exitCode, 0) << first.Tail();
        const std::string how =
            doubled ? "rewards doubled by an advertisement" : "rewards collected";
        EXPECT_NE(first.Tail().find(how), std::string::npos) << first.Tail();
        const int picked = PickedUp(first);
        ASSERT_GE(picked, 0) << first.Tail();
        const int times = doubled ? 2 : 1;
        const int afterFirst = 10 + picked + times * reward;  // 10: a fresh install's coins
        EXPECT_EQ(PrefsGet(dir.Path(), "availableCoins"), std::to_string(afterFirst));

        Database db;
        ASSERT_TRUE(db.Open(dir.File("sqlite.db"), Database::Mode::ReadOnly)) << db.Error();
        auto row = LevelProgressDatabase::LoadProgress(db.Handle(), "Green Planet", 1);
        ASSERT_TRUE(row.has_value());
        EXPECT_GE(row->starsLatest, 2);  // the bot kills every alien
        db.Close();
        if (doubled) continue;

        RunResult replay = RunGame(args);
        ASSERT_EQ(replay.exitCode, 0) << replay.Tail();
        const int pickedAgain = PickedUp(replay);
        ASSERT_GE(pickedAgain, 0);
        EXPECT_EQ(PrefsGet(dir.Path(), "availableCoins"),
                  std::to_string(afterFirst + pickedAgain + reward));
        EXPECT_EQ(PrefsGet(dir.Path(), "completedLevelsForPlanet_Green Planet"), "1");
    }
}

// An input script dies in the spiked pit on purpose, continues with gems, dies there again and
// restarts: the continue cost exactly 5 gems, the restart none.
TEST(LevelInputScriptTest, DieContinueWithGemsDieAgainAndRestart) {
    TempDir dir;
    const std::string tools = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools prefs --data-dir " +
                              dir.Path() + " set availableGems int 12 >/dev/null 2>&1";
    ASSERT_EQ(std::system(tools.c_str()), 0);
    const std::string script =
        std::string(ORBIT_TEST_FIXTURES) + "/../scenario/level/die_continue_restart.script";
    RunResult r = RunGame("--headless --seed 3 --data-dir " + dir.Path() + " --input-script " +
                          script + " --planet 0 --level 1");
    EXPECT_EQ(r.exitCode, 0) << r.Tail();
    // Two deaths on spikes, the continue between them, then the restart.
    const std::regex order(
        "Level lost: Green Planet 1 \\(spikes\\)\n(.|\n)*Continue 1 of 3\n"
        "(.|\n)*Level lost: Green Planet 1 \\(spikes\\)\n(.|\n)*"
        "tapped MainCanvas/LoseGamePanel/Card/RestartButton");
    EXPECT_TRUE(std::regex_search(r.flow, order)) << r.flow;
    EXPECT_EQ(PrefsGet(dir.Path(), "availableGems"), "7");
}
