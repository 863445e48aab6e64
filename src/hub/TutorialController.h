#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Slider;
class Text;
class TileMap;

/// Runs "Scenes/Tutorial", the guided first-run level: its two hint panels, pause, death, and
/// the way out once the hero reaches the tutorial portal. The tutorial is marked complete
/// ("completedTutorial" 1) at the portal and nowhere else, so a run that ends earlier plays
/// it again next time.
class TutorialController : public Component {
  public:
    static constexpr const char* kScenePath = "Scenes/Tutorial";

    // Authored references (set by the tutorial scene).
    Ref<Object> holdDevicePanel;
    Ref<Object> moveForwardPanel;
    Ref<Object> tutorialCompletedPanel;
    Ref<Object> pausePanel;
    Ref<Object> topMenuPanel;
    Ref<Object> loseGamePanel;
    Ref<Object> loadingPanel;
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;
    /// The touch controls' jump button (its pointer-down trigger makes the hero jump).
    Ref<Object> jumpButton;
    /// What the scene built (read by the autoplay bot and tests): the hero, the terrain (its
    /// child 0 holds the tile map's collider) and the portal's x.
    Ref<Object> player;
    Ref<Object> grid;
    std::shared_ptr<const TileMap> tilemap;
    float portalPositionX = 0.0f;

    /// The first hint is tapped away: the second one shows.
    void OnHoldDevicePanelTap();
    /// Time stops under the pause panel; the top bar goes.
    void OnPauseClicked();
    void OnResumeClicked();
    /// The tutorial again from its start, at once and storing nothing.
    void OnRestartClicked();
    /// From the completed panel: into the selected level, or to the hub.
    void OnContinueClicked();
    void OnMainMenuClicked();

    /// The hero entered the tutorial portal.
    void OnCompleteTutorial();
    /// The hero died (enemies or spikes): time stops under the lose panel.
    void OnPlayerDeath();

    /// Shows the loading panel and loads the scene, showing the progress every frame (real
    /// frames, so it runs with time stopped). No wait at the connection gate here.
    Routine LoadSceneRoutine(std::string sceneName);

    /// The scene has opened (time let run, the start reported).
    bool Opened() const { return opened_; }
    bool Completed() const { return completed_; }
    bool Paused() const { return paused_; }
    bool Dead() const { return dead_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The panels' keys and pad buttons (see the source).
    void Update() override;

  private:
    void Open();
    void Leave(const std::string& sceneName, const std::string& analyticsEvent);

    std::vector<Subscription> subscriptions_;
    /// The jump button's, for as long as the scene lives.
    Subscription jumpSubscription_;
    bool opened_ = false;
    bool completed_ = false;
    bool paused_ = false;
    bool dead_ = false;
    bool leaving_ = false;
    /// The frame the last panel came up in.
    int64_t panelFrame_ = -1;
};
