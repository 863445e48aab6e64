#pragma once
#include <string>
#include <vector>

#include "actors/audio/AudioClip.h"
#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Image;
class Text;

/// The panel shown once the rewards are collected: the stage, its stars one by one, and the
/// ways on (next stage, restart, hub, looks, weapons, upgrades). Its buttons only raise the
/// class-wide events; the level controller decides.
class StageCompletedPanel : public Component {
  public:
    static inline Event<> HomeButtonClicked;
    static inline Event<> NextStageButtonClicked;
    static inline Event<> LooksButtonClicked;
    static inline Event<> WeaponsButtonClicked;
    static inline Event<> UpgradesButtonClicked;
    static inline Event<> RestartButtonClicked;

    Ref<Text> stageCompletedText;
    Ref<Object> looksItemPopup;
    Ref<Object> nextStageButton;
    AudioClip starAppearSound;
    /// Marks that the next stage is a boss level.
    Ref<Object> bossImage;
    float volume = 0.5f;
    Ref<Object> starsDescriptions;
    Ref<Object> star1;
    Ref<Object> star2;
    Ref<Object> star3;
    bool isStarsHelpTextViewed = false;

    /// Text, next-stage button and boss mark from the game state, then the star routine.
    void Start() override;

    /// Shows the stars of the latest completion one after another.
    Routine StarRoutine();
    /// True once the star routine has shown every star it will show.
    bool StarsShown() const { return starsShown_; }

    void ClickHome() { HomeButtonClicked.Raise(); }
    void ClickNextStage() { NextStageButtonClicked.Raise(); }
    void ClickLooks() { LooksButtonClicked.Raise(); }
    /// Stores "MainPageTabName" := "WEAPONS", then raises WeaponsButtonClicked.
    void ClickWeapons();
    /// Stores "MainPageTabName" := "UPGRADES", then raises UpgradesButtonClicked.
    void ClickUpgrades();
    void ClickRestart() { RestartButtonClicked.Raise(); }
    /// The stars' question mark: shows or hides the star rules.
    void ToggleStarsDescriptions();
    void CloseLooksItemPopup();

  private:
    void PlayStarSound();
    bool starsShown_ = false;
    Subscription soundSettings_;
};

/// A looks item shown on the stage-completed panel; tapping it opens the looks editor.
class StageCompletedLooksItemSlot : public Component {
  public:
    static inline Event<const LooksItemParameters&> LooksItemClicked;

    Ref<Image> icon;
    Ref<Image> typeImage;
    bool newLevel = false;
    std::string helmetSprite, armorSprite, headSprite, hairSprite, eyesSprite;
    LooksItemParameters looksItem;

    void Start() override;
    void Click() { LooksItemClicked.Raise(looksItem); }
};
