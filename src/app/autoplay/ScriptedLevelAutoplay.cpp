/*
 * Runs one AutoplayBot for each tutorial or level scene as it becomes active. AfterFrame chooses
 * the path by scene, and a scene pointer differing from the one in the shared state starts a fresh
 * bot. That bot is stepped each frame until it has an outcome, which is logged once before the bot
 * is released. Other scenes leave the state as it is.
 */
#include "app/autoplay/ScriptedLevelAutoplay.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/autoplay/AutoplayBot.h"
#include "core/GameController.h"
#include "hub/TutorialController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"

namespace {
struct State {
    // Used only for comparing identity, not to reach into the scene.
    const Scene* scene = nullptr;  // the level scene being (or last) played
    bool done = false;
    std::string prefix;
    std::unique_ptr<AutoplayBot> bot;
};
State state;

// The training level: the bot plays it to its portal and leaves its completed panel to the
// script, as it does a level's panels.
void PlayTutorial(const Scene& s) {
    if (&s != state.scene) {
        state = {};
        state.scene = &s;
        state.bot = std::make_unique<AutoplayBot>();
    }
    // Must come before any use of the bot, which is null once the scene is done.
    if (state.done) return;
    state.bot->AfterTutorialFrame();
    const auto& outcome = state.bot->Outcome();
    if (!outcome) return;
    state.done = true;
    if (outcome->completed) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", outcome->seconds);
        Log::Info(std::string("autoplay: tutorial completed in ") + seconds + " s");
    } else {
        Log::Info("autoplay: tutorial failed: " + outcome->reason);
    }
    // Released last, because the outcome read above may refer into the bot.
    state.bot.reset();
}
}  // namespace

void ScriptedLevelAutoplay::AfterFrame() {
    Scene* s = SceneManager::ActiveScene();
    if (!s) return;
    if (s->Path() == TutorialController::kScenePath) return PlayTutorial(*s);
    if (s->Path() != "Scenes/Level") return;
    if (s != state.scene) {
        // A new level scene (also a restart): a fresh bot for it.
        state = {};
        state.scene = s;
        state.bot = std::make_unique<AutoplayBot>();
        GameController* g = GameController::Instance;
        const int planet = KeyValueStore::Main().GetInt("selectedPlanetId", 0);
        // Ids count from 0 and the log from 1: id 4 is logged as 5, and 0 means there is no
        // controller. The prefix is built once, so a later change of selection does not alter this
        // level's lines.
        const int level = g ? g->selectedLevelId + 1 : 0;
        state.prefix = "autoplay: " + std::to_string(planet) + " " + std::to_string(level);
    }
    if (state.done) return;
    state.bot->AfterFrame();
    const auto& outcome = state.bot->Outcome();
    if (!outcome) return;
    state.done = true;
    Log::Info(state.prefix + " killed " + std::to_string(outcome->killed) + " of " +
              std::to_string(outcome->enemies) + " aliens");
    if (outcome->completed) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f", outcome->seconds);
        Log::Info(state.prefix + " completed in " + seconds + " s");
    } else {
        Log::Info(state.prefix + " failed: " + outcome->reason);
    }
    state.bot.reset();
}

void ScriptedLevelAutoplay::Reset() {
    // Replacing the state also destroys a running bot; the next frame in a playable scene starts
    // anew.
    state = {};
}
