#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {
struct RunResult {
    int exitCode = -1;
    std::vector<std::string> autoplayLines;
    /// The lines that end a run: "completed in" or "failed:".
    std::vector<std::string> resultLines;
    std::deque<std::string> lastLines;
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

class AutoplayTest : public ::testing::TestWithParam<int> {};

TEST_P(AutoplayTest, BotKillsEveryAlienAndReachesThePortal) {
    TempDir dir;
    const int level = GetParam();
    const std::string prefix = "autoplay: 0 " + std::to_string(level);
    // A fixed seed: the aliens' attack choices are random, so the suite plays one draw (the
    // bot wins the draws it was tried on; the hard ones of level 3 are played below).
    RunResult r = RunGame("--headless --seed 3 --data-dir " + dir.Path() + " --planet 0 --level " +
                          std::to_string(level) + " --autoplay");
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
        "\"name\":\"complete_level\"[^\n]*\"level_numer\":" + std::to_string(level) + "[,}]");
    EXPECT_TRUE(std::regex_search(events, completed)) << events;
}

// Three plain levels and the boss level, whose portal opens only once every alien is dead.
INSTANTIATE_TEST_SUITE_P(GreenPlanet, AutoplayTest, ::testing::Values(1, 2, 3, 16));

// Draws of level 3 that bring the hero to its long spike field in awkward ways: coming down
// on the very end of the moving platform (5), running off the platform towards the field's
// far edge (6), a wall in the way with one jump left (9), and thrown in mid-air by an alien
// with no jump left, beside the field (21).
TEST(AutoplaySpikesTest, HardDrawsOfLevel3StillCrossTheSpikeField) {
    for (int seed : {5, 6, 9, 21}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TempDir dir;
        RunResult r = RunGame("--headless --seed " + std::to_string(seed) + " --data-dir " +
                              dir.Path() + " --planet 0 --level 3 --autoplay");
        ASSERT_EQ(r.resultLines.size(), 1u) << r.Tail();
        EXPECT_NE(r.resultLines[0].find("autoplay: 0 3 completed in "), std::string::npos)
            << r.resultLines[0];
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
        // Over the first spiked pit, with no jump left to get out.
        {"dropped onto spikes", {52.48, 1.5}, {126.72, 1.5}, "failed: died on spikes at x "},
        // The portal high in the sky: with the aliens dead the hero runs on into the level's
        // right end and stays there.
        {"portal out of reach", {3.0, 1.5}, {126.72, 40.0}, "failed: stuck for 8 seconds at x "},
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
