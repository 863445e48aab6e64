#pragma once
#include <vector>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Slider;
class Text;

/// A planet of the classic main menu's list; tapping it raises PlanetClicked with its id.
class PlanetEntry : public Component {
  public:
    int planetId = 0;
    static inline Event<int> PlanetClicked;
    void OnClick() { PlanetClicked.Raise(planetId); }
};

/// The classic main menu: the player's level, currencies and the planet list; a planet opens
/// "Scenes/SelectLevel", and the other controls open the classic editors, the shop, the stats
/// or the selected planet's next level. Scenes change directly, without a loading display.
class MainMenuController : public Component {
  public:
    Ref<Text> userLevelText;
    Ref<Text> userLevelProgressText;
    Ref<Slider> userLevelSlider;
    Ref<Text> coinsAmountText;
    Ref<Text> gemsAmountText;
    Ref<Object> planetsParent;
    /// A planet entry: a PlanetEntry with the children "Planet_Image", "Icon_Lock", "Select",
    /// "Text_Planet_Name" and "Text_Required_Level".
    Prefab planetPrefab;
    PlanetsCollection planetsCollection;

    std::vector<Ref<Object>> planets;
    bool planetSelectedByNotCompletedLevels = false;
    int selectedPlanetId = -1;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void SelectPlanetWithId(int planetId);
    void OnPlanetClicked(int planetId);
    void OnWeaponsEditorClicked();
    void OnLooksEditorButtonClick();
    void OnShopClicked();
    void OnStatsClicked();
    void OnPlayButtonClicked();

  private:
    Subscription clicks_;
};
