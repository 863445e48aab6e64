#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {
struct ShellRun {
    int exitCode = -1;
    std::string output;
};

ShellRun Shell(const std::string& command) {
    ShellRun r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    while (std::fgets(buf, sizeof buf, pipe)) r.output += buf;
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string Tail(const std::string& s) {
    return s.size() > 4000 ? s.substr(s.size() - 4000) : s;
}

// "key<TAB>type<TAB>value" lines of the prefs dump.
std::map<std::string, std::string> Prefs(const std::string& dump) {
    std::map<std::string, std::string> out;
    std::istringstream in(dump);
    std::string line;
    while (std::getline(in, line)) {
        auto a = line.find('\t');
        auto b = a == std::string::npos ? a : line.find('\t', a + 1);
        if (b != std::string::npos) out[line.substr(0, a)] = line.substr(b + 1);
    }
    return out;
}

int Count(const std::string& s, const std::string& what) {
    int n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}
}  // namespace

// A new player's first steps through the menus, from a fresh data folder, as the script in
// this folder plays them; the bot plays each level the script opens.
TEST(CampaignTest, FromTheHeroChoiceThroughTheHubAndMapToLevelTwo) {
    TempDir data, shots;
    const std::string bin = ORBIT_BIN_DIR;
    const std::string script =
        std::string(ORBIT_TEST_FIXTURES) + "/../scenario/hub/campaign.script";
    ShellRun game = Shell(bin + "/orbit-raid --headless --autoplay --seed 3 --data-dir " +
                          data.Path() + " --screenshot " + shots.Path() +
                          " --screenshot-every 1000000 --input-script " + script);
    ASSERT_EQ(game.exitCode, 0) << Tail(game.output);
    EXPECT_EQ(Count(game.output, "autoplay: 0 1 completed in "), 2) << Tail(game.output);
    EXPECT_EQ(Count(game.output, "failed: "), 0) << Tail(game.output);
    for (const char* shot : {"01_hub.png", "03_map.png", "07_hub_upgrades_step.png",
                             "10_map_level2.png", "11_level2_started.png"})
        EXPECT_TRUE(std::filesystem::exists(shots.Path() + "/" + shot)) << shot;

    ShellRun dump = Shell(bin + "/orbit-raid-tools prefs --data-dir " + data.Path() + " dump");
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    auto prefs = Prefs(dump.output);
    // The hero chosen, the training level done, level 1 done (twice), the upgrades step offered and
    // an upgrade bought, and level 2 under way.
    EXPECT_EQ(prefs["currentClothes"], "Adventurer");
    EXPECT_EQ(prefs["completedTutorial"], "1");
    EXPECT_EQ(prefs["completedLevelsForPlanet_Green Planet"], "1");
    EXPECT_EQ(prefs["completedMapTutorial"], "1");
    EXPECT_EQ(prefs["hasCompletedUpgradeTutorial"], "completed");
    EXPECT_EQ(prefs["purchasedWeaponDamageLevel_PR-9000"], "2");
    EXPECT_GT(std::stoi(prefs["userXP"]), 0);
    EXPECT_GE(std::stoi(prefs["aliensKilled"]), 8);
    // Coins: what two runs of level 1 earned, less the 100 of the upgrade.
    const int coins = std::stoi(prefs["availableCoins"]);
    EXPECT_GE(coins, 0);
    EXPECT_LT(coins, 100);
}
