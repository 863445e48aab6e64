#pragma once
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Slider;
class Text;

/// Drives the boot screen: brings the long-lived services up one after another, each once the
/// previous one reports ready, counts the session, then opens the first-run character choice or
/// loads the main menu.
class GameLoader : public Component {
  public:
    // Authored references of the boot scene.
    Ref<Object> canvasPanel;
    Ref<Slider> loadingSlider;
    Ref<Text> loadingText;
    float progress = 0.0f;
    bool isAnalyticsReady = false;
    Ref<Object> initializingTheGameTextObject;
    Ref<Object> loadingSliderObject;
    Prefab gameConfigObject;
    Prefab gameController;
    Prefab advertisementServiceObject;
    Prefab networkServiceObject;
    Prefab productAnalyticsObject;
    Prefab noConnectionError;
    Ref<Object> chooseYourHeroTab;
    Ref<Object> buttonsCanvas;
    Prefab attributionServiceObject;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    /// Sets `isAnalyticsReady` (the game state's readiness event).
    void SetAnalyticsReady();
    /// Leaves the character choice for the tutorial level.
    void LoadTutorial();

    /// "Loading..." + the progress in whole percent, halves to the even neighbour.
    static std::string LoadingText(float progress);
    /// Loads a scene asynchronously, showing its progress on the loading text and bar.
    Routine LoadSceneRoutine(std::string sceneName);

  private:
    Routine CoreStartup();
    Routine ComponentsRoutine();
    /// Polls every 0.1 s of real time until ready() (a plain function: no class temporary may
    /// stand in a co_await expression, see Routine.h).
    static Routine PollEveryTenth(bool (*ready)());

    Subscription analyticsReadySub_;
    Subscription chooseCharacterSub_;
};
