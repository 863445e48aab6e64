#pragma once
#include <map>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

class FingerPointer;
class Image;
class PlanetStage;
class PlayerAppearance;
class RectTransform;
class ScrollRect;
class Slider;
class Text;
class Weapon;

/// The hub, "Scenes/MainMenu": four tabs that replace each other in place (lobby, planets,
/// weapons, upgrades), the lobby's currencies, user level, health, hero figure and selected
/// planet, the guided finger steps, purchases and upgrades, and the way to every other screen
/// through the connection gate and the loading display.
class AllInOneMenuController : public Component {
  public:
    /// Raised at the end of every refresh (all hubs): the lobby tags redraw on it.
    static inline Event<> UpdateMenuEvent;

    // Tabs.
    Ref<Object> mainMenuTab, planetsTab, weaponsTab, upgradesTab, backButton;
    // Lobby.
    Ref<Text> coinsText, gemsText, userLevelText;
    Ref<Slider> userProgressSlider;
    Ref<Text> userProgressText, currentHpText;
    Ref<Image> planetBottomMenuImage;
    Ref<Object> playerGroup;
    Ref<PlayerAppearance> playerAppearance;
    // Other controls.
    Ref<Object> buttonLooks, buttonStats, bottomMenu, statsGroup, infoPopup;
    // Planets tab.
    Ref<Object> planetsContainer;
    Prefab planetPrefab;
    PlanetsCollection planetsCollection;
    // Weapons tab.
    Ref<Object> weaponsContainer;
    Prefab weaponPrefab;
    WeaponsCollection weaponsCollection;
    // Upgrades tab.
    Ref<Text> weaponNameText;
    Ref<Image> weaponImage;
    Ref<Text> damageUpgradePriceText, fireRateUpgradePriceText, bulletSpeedUpgradePriceText,
        accuracyUpgradePriceText;
    Ref<Object> damageUpgradeButton, fireRateUpgradeButton, bulletSpeedUpgradeButton,
        accuracyUpgradeButton;
    std::vector<Ref<Image>> damageProgressElements, fireRateProgressElements,
        bulletSpeedProgressElements, accuracyProgressElements;
    // Guided finger.
    Ref<RectTransform> tutorialFingerHandle;
    Ref<FingerPointer> tutorialFingerAnimator;
    /// Where the finger points: pivot and both anchors, and the anchored position.
    struct FingerSpot {
        Vec2 anchors;
        Vec2 position;
    };
    /// The control each step points at, authored with the scene's layout: the first upgrade
    /// control, the first weapon for sale, the next planet, the back control, the play control.
    FingerSpot upgradesStepFinger{{0.5f, 0.5f}, {-243, -70}};
    FingerSpot weaponsStepFinger{{0.5f, 0.5f}, {603, -300}};
    FingerSpot planetsStepFinger{{0.5f, 0.5f}, {515, -550}};
    FingerSpot backControlFinger{{0.0f, 1.0f}, {500, -350}};
    FingerSpot playControlFinger{{1.0f, 0.0f}, {-206, 56}};
    /// Where the weapons step scrolls the weapons list (its content's x).
    float weaponsStepListX = -2200.0f;
    // Loading.
    Ref<Object> loadingGroup;
    Ref<Slider> loadingSlider;
    Ref<Text> loadingText;
    Ref<Object> canvasPanel;
    Prefab noConnectionError;
    // Ads.
    Ref<Object> loadingGeneral;
    // Settings.
    Prefab settingsPopup;
    Ref<Object> mainMenuLobbyContainer;
    // Daily reward: the parent its pop-up is shown under.
    Ref<Object> dailyRewardSlot;

    // Run-time state.
    std::vector<Ref<PlanetStage>> planetTiles;
    std::map<std::string, Ref<Weapon>> weaponsSlotsDictionary;
    int weaponDefaultUpgradePrice = 0;
    int weaponDamageLevel = 1, weaponFireRateLevel = 1, weaponBulletSpeedLevel = 1,
        weaponAccuracyLevel = 1;
    Color inactiveColor, damageColor, fireRateColor, bulletSpeedColor, accuracyColor;
    bool showingUpgradeTutorial = false, showingUpgradeTutorialPart2 = false;
    bool showingWeaponsTutorial = false, showingWeaponsTutorialPart2 = false;
    bool showingPlanetsTutorial = false, showingPlanetsTutorialPart2 = false;
    bool rewardVideoForDailyRewardRequested = false;
    bool releaseLoadLevel = false;

    /// The navigation controls: "MAIN_MENU", "PLANETS", "WEAPONS", "UPGRADES", "LOOKS", "SHOP",
    /// "SETTINGS"; anything else is the lobby.
    void OnMainMenuButtonClicked(const std::string& buttonName);
    void OnPlayButtonClicked();
    void OnStatsButtonClicked();
    void OnLooksButtonClicked();
    void CloseInfoPopup();
    /// The common refresh of every tab; raises UpdateMenuEvent.
    void UpdateMenu();
    /// selectedLevelId from a tapped map level, else the first level not completed of the
    /// selected planet (the last one when all are).
    static void SetSelectedLevelId();
    static int GetWeaponUpgradePriceCoins(int defaultUpgradePrice, int level);

    void OnPlanetSelected(int planetId);
    void OnPlanetPurchased(int planetId);
    void OnWeaponPurchased(const std::string& weaponName, int coinsPrice, bool isPurchasedWithGems,
                           int gemsPrice);
    void OnWeaponSelected(const std::string& weaponName, int coinsPrice, bool isPurchasedWithGems,
                          int gemsPrice);
    void UpgradeDamage();
    void UpgradeFireRate();
    void UpgradeBulletSpeed();
    void UpgradeAccuracy();

    void OpenAdLoadingPanel();
    void CloseAdLoadingPanel();
    void OnCloseSettingsPopup();

    /// True once a scene change has begun (the hub's controls are hidden).
    bool Loading() const { return loading_; }
    /// The tab shown now ("MAIN_MENU", "PLANETS", "WEAPONS", "UPGRADES").
    const std::string& OpenTab() const { return openTab_; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    enum class Stat { Damage, FireRate, BulletSpeed, Accuracy };
    void Upgrade(Stat stat);
    void OpeningSequence();
    void ShowTab(const std::string& tab);
    void PlaceFinger(const FingerSpot& spot);
    void ShowFinger(bool shown);
    void AdvanceToPart2(bool& part1, bool& part2, int tutorialName);
    void ReportScreen(const std::string& screenName);
    void StartAppEvent(const std::string& eventName);
    void LoadScene(const std::string& sceneName);
    Routine LoadSceneRoutine(std::string sceneName);
    bool AnyPart1() const;
    bool AnyPart2() const;

    std::vector<Subscription> subscriptions_;
    Ref<Object> settingsCopy_;
    std::string openTab_ = "MAIN_MENU";
    bool opened_ = false;
    bool loading_ = false;
};
