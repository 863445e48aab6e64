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
#include "support/TempDir.h"

namespace {
const std::string kGame = std::string(ORBIT_BIN_DIR) + "/orbit-raid";
const char* const kLooks[] = {"currentHelmet", "currentClothes", "currentFace", "currentHair",
                              "currentEyes"};

struct Outcome {
    int code = -1;
    std::string out;
};

// Starts the game with its output on a pipe. `stopAt`: kill it (SIGKILL) as soon as a line
// containing this text has been printed; empty: let it end by itself.
Outcome RunGame(const std::vector<std::string>& args, const std::string& stopAt = "") {
    Outcome o;
    int fds[2];
    if (pipe(fds) != 0) return o;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv{const_cast<char*>(kGame.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(kGame.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    FILE* in = fdopen(fds[0], "r");
    char line[8192];
    bool killed = false;
    while (in && fgets(line, sizeof line, in)) {
        o.out += line;
        if (!killed && !stopAt.empty() && std::string(line).find(stopAt) != std::string::npos) {
            kill(pid, SIGKILL);
            killed = true;
        }
    }
    if (in) fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    o.code =
        WIFEXITED(status) ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? -WTERMSIG(status) : -1);
    return o;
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
