/*
 * Runs the first start from boot to hub as a state machine over one shared state. Once armed, each
 * frame goes to the handler for the current step, which looks at the active scene and returns
 * until what it waits for is there. The steps go Boot, Tutorial, Leaving, and each of them can end
 * the run through Finish. Once an exit code is set, further frames are ignored until Install or
 * Reset clears it.
 */
#include "app/autoplay/FirstRunAutoplay.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/autoplay/AutoplayBot.h"
#include "hub/TutorialController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/UiSystem.h"

namespace {
enum class Step { Boot, Tutorial, Leaving };

struct FirstRunState {
    bool armed = false;
    Step step = Step::Boot;
    std::optional<int> exitCode;
    std::unique_ptr<AutoplayBot> bot;
    // Written when the bot completes but logged only once the hub is open, since the run can still
    // fail in between.
    std::string completedLine;
    int waitFrames = 0;
};
FirstRunState state;

// The ready-made heroes' controls on the boot screen, left to right.
const char* const kHeroes[] = {"Female", "Adventurer", "Evil"};

// Destroys the bot, so a reference to its outcome is dead afterwards; callers build the line
// before the call.
void Finish(int code, const std::string& line) {
    Log::Info(line);
    state.exitCode = code;
    state.bot.reset();
}

std::string ActivePath() {
    Scene* s = SceneManager::ActiveScene();
    return s ? s->Path() : "";
}

void ChooseHero() {
    Object* choice = SceneManager::Find("Canvas/ChooseYourHeroTab");
    if (!choice || !choice->ActiveInHierarchy()) return;
    // Drawn once per run, as either result of the tap leaves this step. The bound has to match the
    // number of entries in kHeroes.
    const int pick = Random::Range(0, 3);
    Object* button = SceneManager::Find(std::string("Canvas/ButtonsCanvas/Choose") + kHeroes[pick]);
    std::string why;
    if (!button || !UiSystem::Tap(button, &why)) {
        Finish(1, "autoplay: tutorial failed: the hero choice could not be tapped (" +
                      (button ? why : std::string("no CHOOSE control")) + ")");
        return;
    }
    Log::Info(std::string("autoplay: chose the ") + kHeroes[pick] + " hero");
    state.step = Step::Tutorial;
}

void PlayTutorial() {
    // The bot is made only once the tutorial scene is active, so loading time does not count
    // towards its start limit.
    if (ActivePath() != TutorialController::kScenePath) return;
    if (!state.bot) state.bot = std::make_unique<AutoplayBot>();
    state.bot->AfterTutorialFrame();
    const auto& outcome = state.bot->Outcome();
    if (!outcome) return;
    if (!outcome->completed) return Finish(1, "autoplay: tutorial failed: " + outcome->reason);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", outcome->seconds);
    state.completedLine = std::string("autoplay: tutorial completed in ") + seconds + " s";
    state.step = Step::Leaving;
}

void LeaveForHub() {
    if (ActivePath() == "Scenes/MainMenu") return Finish(0, state.completedLine);
    if (ActivePath() != TutorialController::kScenePath) return;
    Scene* s = SceneManager::ActiveScene();
    auto* tutorial = s->FindObjectOfType<TutorialController>();
    Object* panel = tutorial ? tutorial->tutorialCompletedPanel.Get() : nullptr;
    if (!panel || !panel->ActiveInHierarchy()) return;
    Object* button = panel->FindChild("Card/MainMenuButton");
    Object* loading = tutorial->loadingPanel.Get();
    // The tap is repeated each frame until the loading panel shows, so its result needs no check.
    if (button && button->ActiveInHierarchy() && !(loading && loading->ActiveSelf()))
        UiSystem::Tap(button);
    // The hub takes a few frames to load; a panel that never leads there is a failure.
    if (++state.waitFrames > 600)
        Finish(1, "autoplay: tutorial failed: the hub did not open from the completed panel");
}
}  // namespace

void FirstRunAutoplay::Install() {
    // Clears an earlier run's exit code, which would otherwise keep AfterFrame idle.
    Reset();
    state.armed = true;
}

void FirstRunAutoplay::AfterFrame() {
    if (!state.armed || state.exitCode) return;
    switch (state.step) {
        case Step::Boot:
            if (ActivePath() == "Scenes/MainMenu") return Finish(0, "autoplay: the hub is open");
            if (ActivePath() == TutorialController::kScenePath) {
                state.step = Step::Tutorial;
                return;
            }
            return ChooseHero();
        case Step::Tutorial:
            return PlayTutorial();
        case Step::Leaving:
            return LeaveForHub();
    }
}

std::optional<int> FirstRunAutoplay::ExitCode() {
    return state.exitCode;
}

void FirstRunAutoplay::Reset() {
    state.bot.reset();
    state = {};
}
