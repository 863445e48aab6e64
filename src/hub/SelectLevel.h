#pragma once
#include <vector>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerHandler.h"

class Image;
class Text;

/// A level button of the classic level select; tapping it raises LevelButtonClicked.
class LevelStage : public Component {
  public:
    int levelId = 0;
    static inline Event<int> LevelButtonClicked;
    void OnLevelClick() { LevelButtonClicked.Raise(levelId); }
};

/// Drags the level row sideways (its own Graphic takes the pointer); the level select keeps
/// the row inside its bounds.
class LevelRowDrag : public Component, public PointerHandler {
  public:
    Ref<Object> content;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

  private:
    float startPointer_ = 0.0f;
    float startX_ = 0.0f;
};

/// The classic level select ("Scenes/SelectLevel"): the selected planet's levels in a row with
/// paths between them, big-reward marks and boss pictures; the next level to play is active and
/// its rewards pop up; a tapped level can be played once the ones before it are done.
class LevelController : public Component {
  public:
    /// A level entry: "Path" ("Path_Left", "Path_Right", "Path_Top", "Path_Bottom") and "Stage"
    /// (0 the large-coins mark, 1 the button with a LevelStage, "Text", "Checkmark" and
    /// "Image_Boss", 2 the large-gems mark).
    Prefab levelPrefab;
    Ref<Object> playButton;
    Ref<Object> levelsScrollViewContent;
    Ref<Object> scrollRectPanel;
    /// The canvas x the opening scroll centres the active level on.
    float centerToCompare = 640.0f;
    Ref<Object> backButton;
    Ref<Text> coinsAmountText;
    Ref<Text> gemsAmountText;
    Ref<Text> worldNameText;
    Ref<Object> rewardsPopup;
    Ref<Text> popupTitleText;
    Ref<Object> rewardsGems;
    Ref<Object> rewardsCoins;
    /// The button frames and boss pictures' tints.
    Color stageFrameBlue{0.24f, 0.50f, 0.92f, 1.0f};
    Color stageFrameGrey{0.36f, 0.38f, 0.46f, 1.0f};
    Color stageFrameActive{0.98f, 0.72f, 0.16f, 1.0f};
    Color bossWhite = Color::White();
    Color bossGrey{0.45f, 0.45f, 0.50f, 1.0f};

    LevelsCollection levels;
    std::vector<Ref<Object>> entries;
    int selectedLevelId = 0;
    float oneLevelWidth = 0.0f;
    bool foundActiveLevel = false;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// Keeps the row inside its bounds.
    void Update() override;

    void OnLevelButtonClicked(int levelId);
    void OnPlayButtonClicked();
    void OnRewardsPopupCloseClicked();
    void OnGemsOrCoinsClicked();
    void OnBackButtonClicked();
    /// The planet's completed-level count.
    int Done() const;

  private:
    void ShowRewards(int levelId);
    void Frame(int index, bool active);
    Subscription clicks_;
};
