#pragma once
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Image;
class LevelStageListItem;
class Slider;
class Text;

namespace Map {

/// One background page of the map: seven level items in path order.
class MapBgView : public Component {
  public:
    Ref<Text> planetNameText;
    std::vector<Ref<Object>> levelItems;
};

/// The next planet's teaser at the end of the map, locked until this planet is done.
class LockedPlanetView : public Component {
  public:
    Ref<Image> planetImageObject;
    Ref<Text> planetNameTextField;
    Ref<Object> notAvailable;
    Ref<Text> todoText;
    std::string planetImage;
    std::string planetName;
    int planetId = 0;

    void BuildPlanetView(const std::string& inputPlanetName, const std::string& inputPlanetImage,
                         int planetIdentifier);
    void UpdatePlanetView();
    bool isAvailable() const;
};

/// "Scenes/MapScene": the selected planet's levels as a path over pages of seven, scrolled to
/// the page of the level to play, with the next planet's teaser at the end. Tapping a level
/// selects it; tapping it again or PLAY starts "Scenes/Level"; BACK returns to the hub.
class MapController : public Component {
  public:
    // Authored references.
    Ref<Object> levelsMapContainer;
    Prefab mapBgFirst;
    Prefab mapBg;
    Prefab lockedPlanetPrefab;
    Ref<Text> coinsText, gemsText;
    Ref<Object> TutorialFingerHandle;
    Ref<Object> loadingGeneral;
    Ref<Object> loadingGroup;
    Ref<Object> loadingBg;
    Ref<Slider> loadingSlider;
    Ref<Text> loadingText;
    Ref<Object> canvasPanel;
    Prefab noConnectionError;
    /// Objects hidden while a scene loads, besides the map itself (top bar, controls).
    std::vector<Ref<Object>> hiddenWhileLoading;

    // Run-time state.
    std::vector<Ref<LevelStageListItem>> levelStageListItems;
    bool releaseLoadLevel = false;

    void OnPlayButtonClicked();
    void OnMainMenuButtonClicked();
    void CloseAdLoadingPanel();
    static void SetSelectedLevelId();
    void AddAllBgStageListItems(const MapBgView& bg);

    /// Pages built for the selected planet.
    int Pages() const { return pages_; }
    /// Width of one page in canvas units.
    float PageWidth() const { return pageWidth_; }
    bool Loading() const { return loading_; }

    void OnEnable() override;
    Routine LoadLevelAfterAdvertisement();
    void OnDisable() override;
    void Start() override;

  private:
    void Open();
    void LoadScene(const std::string& sceneName);
    Routine LoadSceneRoutine(std::string sceneName);

    std::vector<Subscription> subscriptions_;
    int pages_ = 0;
    float pageWidth_ = 0.0f;
    bool opened_ = false;
    bool loading_ = false;
};

/// The announcement of a newly unlocked planet: the next planet's picture and name.
class PlanetUnlockedPanel : public Component {
  public:
    Ref<Image> image;
    Ref<Text> title;
    Ref<Text> text;
    void Start() override;
};

}  // namespace Map
