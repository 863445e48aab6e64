#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/level/LevelScene.h"
#include "core/GameController.h"
#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/store/DataRoot.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {
/// A copy of the authored data whose first level's map is damaged: a run plays this copy
/// only if every part of the game reads the data root it was given.
class DamagedCopy {
  public:
    DamagedCopy() {
        fs::copy(ORBIT_SOURCE_DATA_DIR, root, fs::copy_options::recursive);
        std::ofstream(map, std::ios::trunc) << "{ \"type\": \"map\", ";
    }
    TempDir dir;
    const std::string root = dir.File("data");
    const std::string map = root + "/levels/green_planet_01.tmj";
    std::string Refusal() const {
        return "Level 1 of Green Planet is not opened: Cannot load tile map \"" + map +
               "\": not valid JSON";
    }
};

struct GameOutput {
    int exitCode = -1;
    std::vector<std::string> lines;
};

GameOutput RunGame(const std::string& environment, const std::string& arguments) {
    GameOutput r;
    const std::string command =
        environment + " " + ORBIT_BIN_DIR + "/orbit-raid " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) r.lines.emplace_back(line);
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
}  // namespace

// The option, the environment and the settings file name the data root alike, and the maps
// come from it as the records do: the damaged copy's level is refused and the scripted run
// ends with a failure, in one line naming the copy's map.
TEST(DataRootTest, OptionEnvironmentAndSettingsFileEachMakeTheCopyWhatPlays) {
    struct Case {
        const char* name;
        std::string environment, arguments, config;
    };
    DamagedCopy copy;
    const Case cases[] = {
        {"option", "", "--data-root " + copy.root, ""},
        {"environment", std::string(DataRoot::kEnvironment) + "=" + copy.root, "", ""},
        {"settings file", "", "", "{\"data_root\": \"" + copy.root + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir saves;
        if (!c.config.empty()) std::ofstream(saves.File("config.json")) << c.config;
        GameOutput r =
            RunGame("env -u " + std::string(DataRoot::kEnvironment) + " " + c.environment,
                    "--headless --seed 3 --data-dir " + saves.Path() +
                        " --planet 0 --level 1 --autoplay " + c.arguments);
        std::string all;
        int refusals = 0;
        for (const std::string& line : r.lines) {
            all += line;
            if (line.find("is not opened") != std::string::npos) {
                ++refusals;
                EXPECT_THAT(line, ::testing::HasSubstr(copy.Refusal()));
            }
        }
        EXPECT_EQ(refusals, 1) << all;
        EXPECT_EQ(r.exitCode, 1) << all;
    }
}

// A player opening a level whose map cannot be read is sent back to the hub with one line.
TEST(DataRootTest, ALevelWhoseMapCannotBeReadSendsThePlayerBackToTheMainMenu) {
    DamagedCopy copy;
    TempDir saves;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(KeyValueStore::FileIn(saves.Path())));
        store.SetInt("completedTutorial", 1);
        ASSERT_TRUE(store.Save());
    }
    AppOptions options;
    options.dataRoot = copy.root;
    GameRun run(saves.Path(), options);
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.WaitForScene("Scenes/MainMenu"));

    std::vector<std::string> refused;
    Subscription heard =
        LevelRefused.Subscribe([&](const std::string& why) { refused.push_back(why); });
    Log::Capture log;
    GameController& g = *GameController::Instance;
    g.selectedPlanetLevelCollection = g.planetsCollection.PlanetParameters[0].levelsCollection;
    g.selectedLevelId = 0;
    SceneManager::LoadSceneAsync("Scenes/Level");
    ASSERT_TRUE(run.WaitForScene("Scenes/Level"));
    ASSERT_TRUE(run.WaitForScene("Scenes/MainMenu"));
    EXPECT_EQ(refused, std::vector<std::string>{copy.Refusal()});
    std::vector<std::string> errors;
    for (const std::string& line : log.Lines())
        if (line.find(copy.map) != std::string::npos) errors.push_back(line);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(log.Lines());
    EXPECT_EQ(errors[0], copy.Refusal() + "; back to the main menu");
    EXPECT_EQ(SceneManager::ActiveScene()->FindObjectOfType<PlayController>(), nullptr);
}
