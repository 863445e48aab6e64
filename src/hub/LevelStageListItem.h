#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class Image;
class Text;

/// One level on the map's path: its number (or the boss mark), a check mark and stars once
/// completed, the glow while selected. Tapping a reachable level selects it; tapping the
/// selected one again asks to play.
class LevelStageListItem : public Component {
  public:
    using LevelStageItemClickedDelegate = Event<int>;
    /// An item was tapped (its 1-based level number); every active item reacts.
    static inline LevelStageItemClickedDelegate LevelStageItemClickedEvent;
    /// The selected item was tapped again.
    static inline Event<> DoubleClickOnStageListItemEvent;

    /// How the background looks: a picture, else a plain colour.
    struct Look {
        std::string sprite;
        Color color = Color::White();
    };

    // Authored references.
    Ref<Text> levelNumberText;
    Ref<Image> backgroundImage;
    Ref<Object> iconCheckmark, glow, bossImage, levelNumberObject;
    Ref<Object> allStars, star1, star2, star3;
    Look completedImage, activeImage, notCompletedImage;

    // State.
    int levelNumber = 0;
    bool isActive = false;
    bool isCompleted = false;
    bool isSelected = false;
    bool isBoss = false;
    int starsCount = 0;

    void Build(const std::string& worldName, int number, bool active, bool completed, bool boss);
    /// Draws the item from its state.
    void Build();
    void StageItemClick();
    void OnStageItemEventReceived(int levelN);

    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription sub_;
};
