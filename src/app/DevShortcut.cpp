/*
 * Opens one chosen level after boot and can let a bot play it to a result. All progress is held in
 * a single file-level state: Install arms it, then AfterFrame moves it on by at most one stage per
 * frame, from waiting for the boot, to opening the level, to stepping the bot. Once an exit code
 * is set AfterFrame does nothing more, and the caller learns of it by polling ExitCode. Without
 * autoplay the work ends when the level has been requested, and no exit code is set unless opening
 * failed.
 */
#include "app/DevShortcut.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/autoplay/AutoplayBot.h"

#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"

namespace {
// The stages are read from armed, opened and exitCode together; an empty exitCode means the run
// goes on.
struct ShortcutState {
    bool armed = false;
    bool opened = false;
    bool autoplay = false;
    bool doubleRewards = false;
    std::optional<uint64_t> seed;
    int planet = -1;
    int level = -1;
    std::optional<int> exitCode;
    std::unique_ptr<AutoplayBot> bot;
};
ShortcutState state;

std::string Prefix() {
    return "autoplay: " + std::to_string(state.planet) + " " + std::to_string(state.level);
}

// Setting the code also stops AfterFrame, so this line is the last one the shortcut logs.
void Finish(int code, const std::string& line) {
    Log::Info(line);
    state.exitCode = code;
}

// The bot plays a level as a player arriving there would: every level before it completed
// (the planets before and this planet's earlier ones), so the hero has the health those
// completions give. Progress already further along is kept.
void ArriveAsAPlayerWould(GameController& g, int planet, int level) {
    const auto& planets = g.planetsCollection.PlanetParameters;
    // The planet must already be known to be in range, as it indexes the collection. For planet 1,
    // level 3, planet 0 is raised to its full level count and planet 1 to 2 completed levels.
    for (int p = 0; p <= planet; ++p) {
        const std::string& name = planets[p].name;
        const int done = p < planet
                             ? static_cast<int>(planets[p].levelsCollection.levelParameters.size())
                             : level - 1;
        if (g.GetCompletedLevelsForPlanet(name) < done) g.SetCompletedLevelsForPlanet(name, done);
    }
}

// The boot has settled: the services are up and it shows the hero choice or the hub.
bool BootSettled() {
    GameController* g = GameController::Instance;
    if (!g) return false;
    Scene* s = SceneManager::ActiveScene();
    if (!s) return false;
    if (s->Path() == "Scenes/MainMenu") return true;
    Object* choice = SceneManager::Find("Canvas/ChooseYourHeroTab");
    return choice && choice->ActiveInHierarchy();
}
}  // namespace

void DevShortcut::Install(int planetId, int levelNumber, bool autoplay,
                          std::optional<uint64_t> seed, bool doubleRewards) {
    // The old bot is destroyed while the rest of its state is still in place; the assignment then
    // clears anything left from an earlier run, its exit code included.
    state.bot.reset();
    state = {};
    state.armed = true;
    state.planet = planetId;
    state.level = levelNumber;
    state.autoplay = autoplay;
    state.seed = seed;
    state.doubleRewards = doubleRewards;
}

void DevShortcut::AfterFrame() {
    if (!state.armed || state.exitCode) return;
    if (!state.opened) {
        // Checked again each frame until it holds, with no time limit here.
        if (!BootSettled()) return;
        GameController& g = *GameController::Instance;
        const auto& planets = g.planetsCollection.PlanetParameters;
        // The range can be tested only now, because the planets come from the GameController that
        // the boot creates.
        if (state.planet < 0 || state.planet >= static_cast<int>(planets.size()) ||
            state.level < 1 ||
            state.level >
                static_cast<int>(planets[state.planet].levelsCollection.levelParameters.size())) {
            Finish(1, Prefix() + " failed: no such planet or level");
            return;
        }
        if (!SceneManager::IsRegistered("Scenes/Level")) {
            Finish(1, Prefix() + " failed: the level scene is not built yet");
            return;
        }
        KeyValueStore::Main().SetInt("selectedPlanetId", state.planet);
        g.selectedPlanetLevelCollection = planets[state.planet].levelsCollection;
        // Level numbers start at 1 and these indices at 0, so --level 3 selects index 2.
        g.selectedLevelId = state.level - 1;
        g.customSelectedLevelId = state.level - 1;
        g.customSelectedLevelIdIsSet = true;
        if (state.autoplay) ArriveAsAPlayerWould(g, state.planet, state.level);
        // Done right before the load, so random numbers drawn during the boot do not change the
        // level.
        if (state.seed) Random::Seed(*state.seed);
        SceneManager::LoadSceneAsync("Scenes/Level");
        // Keeps the next frame from requesting the scene again while it is still loading.
        state.opened = true;
        return;
    }
    if (state.autoplay && !state.exitCode) {
        // The bot lands with the level scene; until then there is nothing to play with.
        Scene* s = SceneManager::ActiveScene();
        if (!s || s->Path() != "Scenes/Level") return;
        // Created on the first frame that finds the level scene active, then kept until it reports
        // an outcome.
        if (!state.bot) {
            state.bot = std::make_unique<AutoplayBot>();
            state.bot->doubleRewards = state.doubleRewards;
        }
        state.bot->AfterFrame();
        if (const auto& outcome = state.bot->Outcome()) {
            // Said before the result, so a reader knows the result line is the last one.
            Log::Info(Prefix() + " killed " + std::to_string(outcome->killed) + " of " +
                      std::to_string(outcome->enemies) + " aliens");
            if (outcome->completed) {
                Log::Info(Prefix() + " picked up " + std::to_string(outcome->coins) + " coins");
                char seconds[32];
                // One decimal: 42.37 is reported as 42.4.
                std::snprintf(seconds, sizeof seconds, "%.1f", outcome->seconds);
                Finish(0, Prefix() + " completed in " + seconds + " s");
            } else {
                Finish(1, Prefix() + " failed: " + outcome->reason);
            }
            // Released after the last use of outcome, which came from the bot.
            state.bot.reset();
        }
    }
}

std::optional<int> DevShortcut::ExitCode() {
    return state.exitCode;
}

void DevShortcut::Reset() {
    state.bot.reset();
    state = {};
}
