// The first run from outside, with the real binaries on a fresh data folder: the bot chooses a
// hero and plays the tutorial to its portal; the second launch opens the hub with the looks
// kept; a run killed or quit in the middle of the tutorial leaves it to run again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"
#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {
const std::string kGame = std::string(ORBIT_BIN_DIR) + "/orbit-raid";
const char* const kLooks[] = {"currentHelmet", "currentClothes", "currentFace", "currentHair",
                              "currentEyes"};

using Outcome = ProgramOutcome;

// The game with its output on a pipe; `stopAt` as for RunProgram.
Outcome RunGame(const std::vector<std::string>& args, const std::string& stopAt = "") {
    return RunProgram(kGame, args, stopAt);
}

std::map<std::string, std::string> Stored(const std::string& dataDir, int& completedTutorial) {
    KeyValueStore store;
    store.Open(KeyValueStore::FileIn(dataDir));
    completedTutorial = store.GetInt("completedTutorial", 0);
    std::map<std::string, std::string> looks;
    for (const char* key : kLooks) looks[key] = store.GetString(key, "");
    return looks;
}

bool Has(const Outcome& o, const std::string& text) {
    return o.out.find(text) != std::string::npos;
}
}  // namespace

TEST(FirstRunTest, TheBotChoosesAHeroAndFinishesTheTutorialThenTheHubOpensWithTheLooksKept) {
    TempDir dir;
    const Outcome first =
        RunGame({"--headless", "--data-dir", dir.Path(), "--autoplay", "--seed", "3"});
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_TRUE(Has(first, "Character choice shown"));
    EXPECT_TRUE(Has(first, "Scene loaded: Scenes/Tutorial"));
    EXPECT_TRUE(Has(first, "autoplay: tutorial completed in"));
    EXPECT_TRUE(Has(first, "Scene loaded: Scenes/MainMenu"));
    int completed = 0;
    const auto looks = Stored(dir.Path(), completed);
    EXPECT_EQ(completed, 1);
    // The chosen hero is one of the ready-made three: its helmet says which.
    const std::string helmet = looks.at("currentHelmet");
    EXPECT_TRUE(helmet == "None" || helmet == "AdventurerCap" || helmet == "Headband") << helmet;

    const Outcome second = RunGame({"--headless", "--data-dir", dir.Path(), "--autoplay"});
    ASSERT_EQ(second.code, 0) << second.out;
    EXPECT_TRUE(Has(second, "Scene loaded: Scenes/MainMenu"));
    EXPECT_TRUE(Has(second, "autoplay: the hub is open"));
    EXPECT_FALSE(Has(second, "Character choice shown"));
    EXPECT_FALSE(Has(second, "Scene loaded: Scenes/Tutorial"));
    int still = 0;
    EXPECT_EQ(Stored(dir.Path(), still), looks);
    EXPECT_EQ(still, 1);
}

TEST(FirstRunTest, ARunKilledOrQuitMidTutorialLeavesItToRunAgain) {
    TempDir dir;
    // Paced to the wall clock, so the kill lands while the hero is still on the way.
    const Outcome killed =
        RunGame({"--headless", "--realtime", "--data-dir", dir.Path(), "--autoplay", "--seed", "3"},
                "Tutorial started");
    EXPECT_EQ(killed.code, -SIGKILL) << killed.out;
    EXPECT_FALSE(Has(killed, "Tutorial completed"));
    int completed = -1;
    Stored(dir.Path(), completed);
    EXPECT_EQ(completed, 0);

    // A clean quit half-way through (the store is saved) counts no more than the kill.
    const std::string script = dir.File("quit.script");
    std::ofstream(script) << "wait-object Canvas/ButtonsCanvas/ChooseEvil\n"
                             "tap Canvas/ButtonsCanvas/ChooseEvil\n"
                             "wait-scene Scenes/Tutorial\n"
                             "wait-frames 30\n"
                             "quit\n";
    const Outcome quit =
        RunGame({"--headless", "--data-dir", dir.Path(), "--input-script", script});
    ASSERT_EQ(quit.code, 0) << quit.out;
    EXPECT_TRUE(Has(quit, "Tutorial started"));
    const auto looks = Stored(dir.Path(), completed);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(looks.at("currentClothes"), "UberSoldier");  // the choice itself is kept

    // So the next launch offers the hero choice and the tutorial again.
    const Outcome again =
        RunGame({"--headless", "--data-dir", dir.Path(), "--autoplay", "--seed", "3"});
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_TRUE(Has(again, "Character choice shown"));
    EXPECT_TRUE(Has(again, "autoplay: tutorial completed in"));
    Stored(dir.Path(), completed);
    EXPECT_EQ(completed, 1);
}
