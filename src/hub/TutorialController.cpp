#include "hub/TutorialController.h"

#include "actors/Player.h"
#include "analytics/ProductAnalytics.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "core/TutorialFlags.h"
#include "hub/TutorialPortal.h"
#include "level/PlayController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tilemap/TileMap.h"
#include "platform/ui/PointerDownTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using CustomAnalytics::StaticAnalyticsEvents;
using Quorvex::ProductAnalytics::ProductAnalytics;

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* obj = o.Get()) obj->SetActive(shown);
}

void Report(ProductAnalytics::TutorialEventTypeEnum type) {
    if (ProductAnalytics* pa = ProductAnalytics::Instance)
        pa->TutorialEvent(type, ProductAnalytics::TutorialNameEnum::Gameplay);
}
}  // namespace

void TutorialController::OnEnable() {
    subscriptions_.push_back(
        TutorialPortal::TutorialCompletedEvent.Subscribe([this] { OnCompleteTutorial(); }));
    subscriptions_.push_back(Player::PlayerDied.Subscribe([this] { OnPlayerDeath(); }));
    // Spikes kill here as they do in a level; otherwise a hero on them would stand there.
    subscriptions_.push_back(Player::PlayerDiedFromSpikes.Subscribe([this] { OnPlayerDeath(); }));
    // Losing the window or going to the background never costs the player a life.
    subscriptions_.push_back(AppLifecycle::FocusLost.Subscribe([this] { OnPauseClicked(); }));
    subscriptions_.push_back(
        AppLifecycle::WillEnterBackground.Subscribe([this] { OnPauseClicked(); }));
}

void TutorialController::Start() {
    // Every object of the scene is wired by now.
    if (!opened_) Open();
}

void TutorialController::OnDisable() {
    subscriptions_.clear();
}

void TutorialController::Open() {
    opened_ = true;
    if (Object* jb = jumpButton.Get()) {
        auto* trigger = jb->GetComponent<PointerDownTrigger>();
        if (!trigger) trigger = jb->AddComponent<PointerDownTrigger>();
        Ref<Object> hero = player;
        jumpSubscription_ = trigger->onPointerDown.Subscribe([hero] {
            if (Object* h = hero.Get())
                if (auto* p = h->GetComponent<Player>()) p->Jump();
        });
    }
    // The scene may be entered from a stopped level or from its own pause panel's restart.
    Time::timeScale = 1.0f;
    if (GameController* g = GameController::Instance) g->gamePaused = false;
    Show(holdDevicePanel, true);
    Show(moveForwardPanel, false);
    Show(tutorialCompletedPanel, false);
    Show(pausePanel, false);
    Show(loseGamePanel, false);
    Show(loadingPanel, false);
    Show(topMenuPanel, true);
    Report(ProductAnalytics::TutorialEventTypeEnum::StartTutorial);
    StaticAnalyticsEvents::TutorialStart();
    Log::Info("Tutorial started");
}

void TutorialController::Update() {
    // Keys and pad reach every panel: Escape / Start pauses, resumes and leaves for the hub
    // from the completed panel; jump takes the panel's main way on. A press in the frame a
    // panel came up belongs to the play before it.
    const bool jump = Input::JumpPressedThisFrame() && Time::frameCount > panelFrame_;
    const bool back = Input::PausePressedThisFrame() && Time::frameCount > panelFrame_;
    if (holdDevicePanel) {
        if (jump) OnHoldDevicePanelTap();
    } else if (completed_) {
        if (jump) OnContinueClicked();
        if (back) OnMainMenuClicked();
    } else if (dead_) {
        if (jump) OnRestartClicked();
    } else if (back) {
        if (paused_)
            OnResumeClicked();
        else
            OnPauseClicked();
    }
}

void TutorialController::OnHoldDevicePanelTap() {
    if (Object* panel = holdDevicePanel.Get()) {
        Object::Destroy(panel);
        holdDevicePanel = nullptr;
        Show(moveForwardPanel, true);
    }
}

void TutorialController::OnPauseClicked() {
    // Nothing to pause once the hero is dead, through the portal or on the way out.
    if (paused_ || dead_ || completed_ || leaving_) return;
    paused_ = true;
    panelFrame_ = Time::frameCount;
    Show(pausePanel, true);
    Show(topMenuPanel, false);
    Time::timeScale = 0.0f;
}

void TutorialController::OnResumeClicked() {
    if (!paused_ || leaving_) return;
    paused_ = false;
    Show(pausePanel, false);
    Show(topMenuPanel, true);
    Time::timeScale = 1.0f;
}

void TutorialController::OnRestartClicked() {
    if (leaving_) return;
    leaving_ = true;
    // Time stays as it is until the new scene opens and lets it run.
    SceneManager::LoadSceneAsync(kScenePath);
}

void TutorialController::OnCompleteTutorial() {
    if (completed_) return;
    completed_ = true;
    panelFrame_ = Time::frameCount;
    // Stored and flushed at once: closing the game now still counts the tutorial done.
    if (GameController* g = GameController::Instance)
        g->SetCompletedtutorial();
    else
        TutorialFlags::Set(KeyValueStore::Main(), TutorialFlags::kTutorial);
    Show(topMenuPanel, false);
    Show(tutorialCompletedPanel, true);
    StaticAnalyticsEvents::TutorialComplete();
    Log::Info("Tutorial completed");
}

void TutorialController::OnPlayerDeath() {
    // The hero reports for as long as its health stays at 0; one panel is enough.
    if (dead_ || completed_ || leaving_) return;
    dead_ = true;
    panelFrame_ = Time::frameCount;
    Time::timeScale = 0.0f;
    Show(topMenuPanel, false);
    Show(loseGamePanel, true);
    Log::Info("Tutorial lost");
}

void TutorialController::OnContinueClicked() {
    Leave("Scenes/Level", "tutorial_complete_continue_clicked");
}

void TutorialController::OnMainMenuClicked() {
    Leave("Scenes/MainMenu", "tutorial_complete_main_menu_clicked");
}

void TutorialController::Leave(const std::string& sceneName, const std::string& analyticsEvent) {
    if (!completed_ || leaving_) return;
    leaving_ = true;
    StartRoutine(LoadSceneRoutine(sceneName));
    Report(ProductAnalytics::TutorialEventTypeEnum::CompleteTutorial);
    StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine(analyticsEvent));
}

Routine TutorialController::LoadSceneRoutine(std::string sceneName) {
    Show(loadingPanel, true);
    auto op = SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone) {
        if (Text* t = loadingText.Get()) t->text = PlayController::LoadingText(op->progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}
