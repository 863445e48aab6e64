// The autoplay bot in "Scenes/Tutorial": the same play as in a level, started from the
// tutorial's first hint rather than a start panel, and ended by the tutorial portal.
#include "actors/Player.h"
#include "actors/enemies/EnemyController.h"
#include "app/autoplay/AutoplayBot.h"
#include "hub/TutorialController.h"
#include "hub/TutorialPortal.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/UiSystem.h"

void AutoplayBot::AfterTutorialFrame() {
    if (result_) return;
    ++frames_;
    Scene* scene = SceneManager::ActiveScene();
    TutorialController* tutorial = scene ? scene->FindObjectOfType<TutorialController>() : nullptr;
    if (!started_) {
        if (tutorial && StartTutorial(*tutorial)) return;
        if (frames_ > startFrameLimit)
            Fail("the tutorial did not start (" +
                 (startProblem_.empty() ? "no tutorial controller" : startProblem_) + ")");
        return;
    }
    if (!tutorial) return Fail("the tutorial scene went away");
    Object* hero = tutorial->player.Get();
    Play(hero, hero ? hero->GetComponent<Player>() : nullptr, tutorialKilled_);
}

bool AutoplayBot::StartTutorial(TutorialController& tutorial) {
    if (!tutorialHooked_) {
        tutorialHooked_ = true;
        subscriptions_.push_back(TutorialPortal::TutorialCompletedEvent.Subscribe([this] {
            if (result_) return;
            Result r;
            r.completed = true;
            r.seconds = Time::time - startTime_;
            r.killed = tutorialKilled_;
            result_ = r;
        }));
        subscriptions_.push_back(
            EnemyController::EnemyDied.Subscribe([this] { ++tutorialKilled_; }));
    }
    // The first hint covers the screen until it is tapped, as a player would.
    if (Object* hint = tutorial.holdDevicePanel.Get()) {
        Object* button = hint->FindChild("Card/TapButton");
        if (!button) {
            startProblem_ = "no button on the first hint";
            return false;
        }
        if (!UiSystem::Tap(button, &startProblem_)) return false;
    }
    if (!reader_.Read(tutorial.grid.Get(), tutorial.tilemap, tutorial.portalPositionX)) {
        startProblem_ = "no terrain";
        return false;
    }
    started_ = true;
    startTime_ = Time::time;
    progressTime_ = Time::time;
    return true;
}
