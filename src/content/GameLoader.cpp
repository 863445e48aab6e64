/*
 * Runs the start-up as a chain of coroutines: configuration, network and analytics are each
 * created and polled until ready before the next begins. A stored tutorial flag then either leads
 * to a scene load or shows the hero choice and ends the chain, which the character-choice event
 * later resumes towards the tutorial. Both paths finish in the same loading loop, which feeds the
 * bar and the text.
 */
#include "content/GameLoader.h"

#include <cmath>

#include "analytics/ProductAnalytics.h"
#include "core/GameConfig.h"
#include "core/GameController.h"
#include "looks/CharacterAppearance.h"
#include "monetisation/TrackingConsent.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
// Does nothing when the reference has no object.
void Show(const Ref<Object>& o, bool on) {
    if (Object* obj = o.Get()) obj->SetActive(on);
}
}  // namespace

void GameLoader::OnEnable() {
    // Both handlers capture this, so OnDisable has to drop the subscriptions.
    analyticsReadySub_ =
        GameController::AnalyticsReadyEvent.Subscribe([this] { SetAnalyticsReady(); });
    chooseCharacterSub_ =
        CharacterAppearance::ChooseCharacter.Subscribe([this] { LoadTutorial(); });
}

void GameLoader::OnDisable() {
    analyticsReadySub_.Reset();
    chooseCharacterSub_.Reset();
}

void GameLoader::Start() {
    StartRoutine(CoreStartup());
}

void GameLoader::SetAnalyticsReady() {
    // Only a flag is set, so the event may arrive before ComponentsRoutine starts to wait for it.
    isAnalyticsReady = true;
}

// 0.256 shows as 26%, while 0.125 is a tie at 12.5 and shows as 12%.
std::string GameLoader::LoadingText(float p) {
    // std::nearbyint rounds halves to even under the default rounding mode.
    double percent = std::nearbyint(static_cast<double>(p) * 100.0);
    return "Loading..." + std::to_string(static_cast<int>(percent)) + "%";
}

// A plain function pointer cannot carry captures, so the conditions read static state. The wait
// lasts as long as ready returns false.
Routine GameLoader::PollEveryTenth(bool (*ready)()) {
    // At least one poll, so a service has had its first frame before it counts as ready.
    do {
        co_await WaitForSecondsRealtime{0.1};
    } while (!ready());
}

Routine GameLoader::CoreStartup() {
    Show(loadingSliderObject, false);
    Show(initializingTheGameTextObject, true);

    Object::Instantiate(gameConfigObject);
    co_await PollEveryTenth([] { return GameConfig::IsInitialized; });

    Object::Instantiate(networkServiceObject);
    co_await PollEveryTenth([] {
        return Quorvex::Network::NetworkService::IsInitialized &&
               Quorvex::Network::NetworkService::InitialConnectionChecked;
    });
    co_await Quorvex::Network::NetworkService::CheckDisconnect(noConnectionError,
                                                               canvasPanel.Get());

    Object::Instantiate(productAnalyticsObject);
    co_await PollEveryTenth(
        [] { return Quorvex::ProductAnalytics::ProductAnalytics::IsInitialized; });

    Object::Instantiate(gameController);
    KeyValueStore& store = KeyValueStore::Main();
    // A missing counter reads as 0, so the first session is stored as 1.
    store.SetInt("currentSession", store.GetInt("currentSession", 0) + 1);
    store.Save();

    co_await ComponentsRoutine();
}

Routine GameLoader::ComponentsRoutine() {
    // Waits at most 100 * 0.1 = 10 seconds for analytics, then goes on without it.
    for (int polls = 0; !isAnalyticsReady && polls < 100; ++polls)
        co_await WaitForSecondsRealtime{0.1};

    // Both services are optional; an unset one is skipped.
    if (advertisementServiceObject) Object::Instantiate(advertisementServiceObject);
    if (attributionServiceObject) Object::Instantiate(attributionServiceObject);

    // A value that was never stored also reads as 0, so a first run ends here and LoadTutorial
    // takes over once a hero is chosen.
    if (KeyValueStore::Main().GetInt("completedTutorial", 0) == 0) {
        Show(initializingTheGameTextObject, false);
        Show(chooseYourHeroTab, true);
        Show(buttonsCanvas, true);
        Log::Info("Character choice shown");
        co_return;
    }
    Show(loadingSliderObject, true);
    Show(initializingTheGameTextObject, false);
    // Where the platform asks about tracking, its screen comes first until answered.
    const std::string mainMenu =
        IOSTrackingController::ScreenNeeded() ? "Scenes/TrackingConsent" : "Scenes/MainMenu";
    co_await LoadSceneRoutine(mainMenu);
}

void GameLoader::LoadTutorial() {
    Show(buttonsCanvas, false);
    Show(chooseYourHeroTab, false);
    Show(loadingSliderObject, true);
    Show(initializingTheGameTextObject, false);
    StartRoutine(LoadSceneRoutine(IOSTrackingController::ScreenNeeded() ? "Scenes/TrackingConsent"
                                                                        : "Scenes/Tutorial"));
}

// The name is taken by value because the coroutine outlives the call that started it.
Routine GameLoader::LoadSceneRoutine(std::string sceneName) {
    auto op = SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone) {
        progress = op->progress;
        if (Text* t = loadingText.Get()) t->text = LoadingText(progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(progress);
        co_await NextFrame{};
    }
}
