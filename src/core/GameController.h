#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "core/LevelProgress.h"
#include "core/LevelProgressStore.h"
#include "core/WeaponUpgrades.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Routine.h"

class KeyValueStore;
struct sqlite3;

/// The game state: owns every key of the player's key-value store with its type and default,
/// the string-list encoding, the level-progress database, and the session's shared run-time
/// state. One live instance (`Instance`) survives every scene change. This is the façade the
/// game calls; the bulk lives beside it: LooksSlots (the looks table), WeaponUpgrades,
/// TutorialFlags, LevelProgressStore and the A/B channel (AbTestChannel).
class GameController : public Component {
  public:
    GameController();
    ~GameController() override;

    // Authored references (set by the boot scene's content).
    WeaponsCollection weaponsCollection;
    PlanetsCollection planetsCollection;

    // Run-time state.
    LevelsCollection selectedPlanetLevelCollection;
    int selectedLevelId = 0;
    bool gamePaused = false;
    bool analyticsReady = false;
    int levelAttemptsWithNoAds = 0;
    std::string completedUpgradeTutorial;
    std::string completedWeaponsTutorial;
    bool showWeaponsTutorialNow = false;
    std::string completedPlanetsTutorial;
    int customSelectedLevelId = 0;
    bool customSelectedLevelIdIsSet = false;
    std::map<std::string, std::string> currentSessionTests;
    std::vector<std::string> tips;
    std::vector<int> xpToNextLevelList;

    /// Looks item name -> character-kit sprite group id, in authored order.
    static const std::vector<std::pair<std::string, std::string>>& LooksNameToId();
    /// The single live instance, or nullptr.
    static GameController* Instance;
    /// Raised once when the app-analytics readiness check finishes, whatever its outcome.
    static Event<> AnalyticsReadyEvent;
    /// True while the live instance has `analyticsReady` set: the question the analytics
    /// helpers ask before logging.
    static bool IsAnalyticsReady() { return Instance != nullptr && Instance->analyticsReady; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Currencies (every write flushes).
    int availableCoins() const;
    void availableCoins(int value);
    int availableGems() const;
    void availableGems(int value);

    // Weapons.
    std::string equippedWeapon() const;
    void equippedWeapon(const std::string& name);
    std::vector<std::string> purchasedWeapons() const;
    void purchasedWeapons(const std::vector<std::string>& list);
    void AddItemToPurchasedWeapons(const std::string& name);
    int GetPurchasedWeaponLevel(const std::string& weapon) const;
    void SetPurchasedWeaponLevel(const std::string& weapon, int value);
    int GetPurchasedWeaponDamageLevel(const std::string& weapon) const;
    void SetPurchasedWeaponDamageLevel(const std::string& weapon, int value);
    int GetPurchasedWeaponFireRateLevel(const std::string& weapon) const;
    void SetPurchasedWeaponFireRateLevel(const std::string& weapon, int value);
    int GetPurchasedWeaponBulletSpeedLevel(const std::string& weapon) const;
    void SetPurchasedWeaponBulletSpeedLevel(const std::string& weapon, int value);
    int GetPurchasedWeaponAccuracyLevel(const std::string& weapon) const;
    void SetPurchasedWeaponAccuracyLevel(const std::string& weapon, int value);
    /// Weapon name -> record, built first when missing.
    const std::map<std::string, WeaponParameters>& SafeWeaponsDictAccess();

    // Looks.
    std::vector<std::string> purchasedArmor() const;
    std::vector<std::string> purchasedFaces() const;
    std::vector<std::string> purchasedHair() const;
    std::vector<std::string> purchasedHelmets() const;
    std::vector<std::string> purchasedEyes() const;
    void purchasedArmor(const std::vector<std::string>& list);
    void purchasedFaces(const std::vector<std::string>& list);
    void purchasedHair(const std::vector<std::string>& list);
    void purchasedHelmets(const std::vector<std::string>& list);
    void purchasedEyes(const std::vector<std::string>& list);
    std::string currentClothes() const;
    std::string currentFace() const;
    std::string currentHair() const;
    std::string currentHelmet() const;
    std::string currentEyes() const;
    void currentClothes(const std::string& v);
    void currentFace(const std::string& v);
    void currentHair(const std::string& v);
    void currentHelmet(const std::string& v);
    void currentEyes(const std::string& v);
    /// The same slots by a looks item's type (its row of LooksSlots).
    std::vector<std::string> PurchasedLooks(LooksItemParameters::ItemType type) const;
    std::string CurrentLooks(LooksItemParameters::ItemType type) const;
    void SetCurrentLooks(LooksItemParameters::ItemType type, const std::string& name);
    void AddPurchasedLooks(LooksItemParameters::ItemType type, const std::string& name);
    void AddItemToPurchasedClothes(const std::string& name);
    void AddItemToPurchasedFaces(const std::string& name);
    void AddItemToPurchasedHair(const std::string& name);
    void AddItemToPurchasedHelmets(const std::string& name);
    void AddItemToPurchasedEyes(const std::string& name);
    /// Owned armour + heads + hair styles (helmets and eyes are not counted).
    int GetTotalLooksItemsPurchased() const;

    // Planets.
    std::vector<std::string> purchasedPlanets() const;
    void purchasedPlanets(const std::vector<std::string>& list);
    void AddItemToPurchasedPlanets(const std::string& name);
    int GetCompletedLevelsForPlanet(const std::string& planetName) const;
    void SetCompletedLevelsForPlanet(const std::string& planetName, int value);
    /// Completed levels summed over every authored planet.
    int GetAllCompletedLevels() const;

    // Tutorial flags.
    bool GetCompletedTutorial() const;
    void SetCompletedtutorial();
    bool GetCompletedMapTutorial() const;
    void SetCompletedMapTutorial();
    bool GetCompletedIOSRequest() const;
    void SetCompletedIOSRequest();
    bool GetCompletedUpgradeTutorial();
    void SetCompletedUpgradeTutorial();
    bool GetCompletedWeaponsTutorial();
    void SetCompletedWeaponsTutorial();
    bool GetCompletedPlanetTutorial();
    void SetCompletedPlanetTutorial();
    bool GetCompletedSelectedPlanetTutorial() const;
    void CompletedSelectedPlanetTutorial();
    bool ShouldShowPlanetTutorial();
    bool ShouldShowUnlockedNewPlanet() const;

    // Other.
    int aliensKilled() const;
    void aliensKilled(int value);
    void SetLoadMainTabName(const std::string& tabName);
    std::string GetLoadMainTabName() const;
    /// Per-level factor for the displayed distance, drawn once in [0.9, 1.1] and kept.
    float RandomDistanceAdjustmentNumber(const std::string& planetName, int levelNumber);
    /// Writes an int under any key and flushes.
    void SaveIntValueToStore(const std::string& key, int value);
    std::vector<std::string> GetListFromStore(const std::string& key,
                                              const std::string& defaultValue) const;
    std::vector<std::string> GetListFromStore(const std::string& key,
                                              const std::vector<std::string>& defaultValue) const;
    void SetListToStore(const std::string& key, const std::vector<std::string>& list);

    // Weapon statistics and prices.
    int GetWeaponDamage(const std::string& weaponName, int level);
    int GetWeaponFireRate(const std::string& weaponName, int level);
    int GetWeaponBulletSpeed(const std::string& weaponName, int level);
    int GetWeaponAccuracy(const std::string& weaponName, int level);
    int GetCurrentWeaponDamage();
    int GetCurrentWeaponFireRate();
    int GetCurrentWeaponBulletSpeed();
    int GetCurrentWeaponAccuracy();
    /// Coin price of one statistic's step from `level` to `level` + 1.
    static int GetWeaponUpgradePriceCoins(int defaultUpgradePrice, int level);
    bool IsWeaponsUpgradeAvailable();
    bool ShouldShowWeaponUpgradeAvailable();
    bool ShouldShowNewWeaponAvailable();
    std::string NextWeaponAvailableForPurchase() const;
    int MaxPurchasedLevelLevel() const;

    // Experience, user level and hero health.
    int userXP() const;
    void userXP(int value);
    int userLevel() const;
    int XpCompletedForNextLevel() const;
    int XpTotalForNextLevel() const;
    int XpRequiredAtUserLevel(int anyUserLevel) const;
    /// The hero's maximum health for the next attempt, by first-planet progress.
    int GetPlayerHealth() const;
    /// Health by user level (balancing export).
    static int GetPlayerHealth(int specificUserLevel);

    // A/B tests (session options).
    /// Asks the backend for the option of every named test; runs on its own.
    Routine RequestAbTestOptions(std::vector<std::string> testNames);
    /// The option chosen for this session, or defaultOption when none was received.
    std::string GetSessionAbTestOption(const std::string& testName,
                                       const std::string& defaultOption) const;
    void SetSessionAbTestOption(const std::string& testName, const std::string& option);
    /// Waits for the device's country before requesting: at most this many 0.1 s waits.
    static constexpr int kAbTestCountryWaits = 150;

    // Level progress (database).
    std::optional<LevelProgress> LoadProgress(const std::string& worldName, int levelNumber) const;
    LevelProgress GetOrCreateLevelProgress(const std::string& worldName, int levelNumber) const;
    void SaveProgress(const LevelProgress& progress) const;
    std::vector<LevelProgress> LoadAllProgress() const;
    /// Opens "sqlite.db" in the data folder and applies the pending migrations.
    void OpenProgressDatabase();

    /// The store this controller reads and writes.
    KeyValueStore& Store() const;
    /// The level-progress database connection (open after start-up), or nullptr.
    sqlite3* Connection() const { return _progress.Connection(); }

  private:
    struct XpWalk {
        int level;
        int inside;
        int span;
    };
    XpWalk WalkXp() const;
    /// The stored planet's levels become the selected collection.
    void SelectStoredPlanet();
    void StartAnalyticsReadinessCheck();
    /// What a second or later session starts with.
    void ApplyReturningPlayerDefaults();

    WeaponUpgrades _weapons{weaponsCollection};
    LevelProgressStore _progress;
    bool _isInstance = false;
    Subscription _abTestAnswers;
};
