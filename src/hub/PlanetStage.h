#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Image;
class Text;

/// One planet's tile on the hub's planets tab: selected, available, or locked with the hint
/// of what unlocks it. Its select control (inside the available group) raises PlanetSelected.
class PlanetStage : public Component {
  public:
    using TapPlanetButtonDelegate = Event<int>;
    /// The select control was tapped (planet id).
    static inline TapPlanetButtonDelegate PlanetSelected;
    /// A purchase was asked for (planet id); the hub handles it, no tile control raises it.
    static inline TapPlanetButtonDelegate PlanetPurchased;

    // Authored references.
    Ref<Image> planetImageObject;
    Ref<Text> planetNameTextField;
    Ref<Object> selected;
    Ref<Object> purchasedNotSelected;
    Ref<Object> notPurchased;
    Ref<Text> todoText;

    // What the tile shows.
    std::string planetImage;
    std::string planetName;
    int planetId = 0;
    int coinsPrice = 0;

    void BuildPlanetView(const std::string& inputPlanetName, const std::string& inputPlanetImage,
                         int planetIdentifier, int inputCoinsPrice);
    void UpdatePlanetView();
    void SelectClicked();
    bool isPlanetSelected() const;
    /// The first planet, or one whose previous planet has every level completed.
    bool isAvailable() const;
    /// The same rule for any planet id (the map's teaser uses it too).
    static bool IsPlanetAvailable(int planetId);
};
