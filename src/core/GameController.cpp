/*
 * Keeps the player's lasting state (currencies, weapons, looks, planets, tutorial flags, level
 * progress) behind one single-instance object. Most getters and setters hold no copy of their own:
 * they go to the main key-value store, directly or through helpers such as ListStore, LooksSlots,
 * WeaponUpgrades and TutorialFlags. Awake claims the instance and listens for A/B answers; Start
 * then selects the stored planet, rebuilds the weapon records, starts the service requests and
 * opens level progress. The selected planet's level collection is kept in memory and drives the
 * planet tutorial checks.
 */
#include "core/GameController.h"

#include "platform/engine/SingleInstance.h"

#include <sstream>

#include "core/AbTestChannel.h"
#include "core/LooksSlots.h"
#include "core/TutorialFlags.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/services/AppAnalyticsService.h"
#include "platform/store/KeyValueStore.h"

GameController* GameController::Instance = nullptr;
Event<> GameController::AnalyticsReadyEvent;

const std::vector<std::pair<std::string, std::string>>& GameController::LooksNameToId() {
    // Built on the first call and shared afterwards. A vector of pairs keeps the order written
    // here, which a map would not, so finding a name means scanning. Some names equal their id
    // ("Jackal"), others do not: "Santa" gives "Santa1" and "Mohawk" gives "Basic/Mohawk".
    static const std::vector<std::pair<std::string, std::string>> table{
        {"Ubersoldier", "UberSoldier [Paint]"},
        {"Terminator", "Terminator"},
        {"BlueSoldier", "BlueSoldier"},
        {"RedSoldier", "RedSoldier"},
        {"Jackal", "Jackal"},
        {"Santa", "Santa1"},
        {"Rock", "Rock"},
        {"Executioner", "Executioner [Paint]"},
        {"DeutschenSoldier", "DeutschenSoldier [Paint]"},
        {"HeadScar", "HeadScar"},
        {"THead", "THead"},
        {"CoolBoy", "Bonus/CoolBoy"},
        {"Leaky", "Basic/Leaky"},
        {"Sidefringe", "Basic/SideFringe"},
        {"Mohawk", "Basic/Mohawk"},
        {"Blade", "Style/Blade"},
        {"Spiky", "Style/Spiky"},
    };
    return table;
}

// The XP list has twelve entries, rising from 100 to 3000 and then staying there for the last
// three. Code that indexes it has to stop at the twelfth.
GameController::GameController()
    : tips{"Upgrade and buy new weapons to kill aliens faster.",
           "Complete levels to earn XP and increase your health.",
           "Check your progress on the Stats screen.",
           "Personalize your character on the Looks screen.",
           "Buy coins for gems in the Shop.",
           "Increase your level to unlock new planets.",
           "Completing levels with high coins or gems rewards will help you advance faster."},
      xpToNextLevelList{100, 200, 300, 400, 500, 700, 1000, 1500, 2000, 3000, 3000, 3000} {}

GameController::~GameController() = default;

void GameController::Awake() {
    _isInstance = ClaimSingleInstance(this, Instance);
    // Subscribing here, before Start sends the option request, means that no answer to it can
    // arrive unheard. A copy that lost the claim does not subscribe, so it records no answers.
    if (_isInstance)
        _abTestAnswers = AbTestChannel::OptionReceived.Subscribe(
            [this](const std::string& test, const std::string& option) {
                SetSessionAbTestOption(test, option);
            });
}

void GameController::OnDestroy() {
    // A duplicate must not clear the pointer, since it belongs to the copy that is still alive.
    if (_isInstance) Instance = nullptr;
}

void GameController::Start() {
    // Only the claiming copy goes on, so the checks and requests below are not sent a second time
    // by a duplicate.
    if (!_isInstance) return;
    // The stored planet and the weapon records first: screens opened right after the boot
    // read them. The services' checks and requests then start without being awaited.
    SelectStoredPlanet();
    _weapons.Rebuild();
    StartAnalyticsReadinessCheck();
    StartRoutine(RequestAbTestOptions({"04_2023_ads_lots_or_control"}));  // runs on its own
    OpenProgressDatabase();
    ApplyReturningPlayerDefaults();
}

// Turns the stored planet number into a level collection. With three planets, 0 to 2 pick their
// own entry, while 3 or -1 give the first. The stored number is not corrected, so other readers of
// it need their own range check. With an empty catalogue the selection stays as it was.
void GameController::SelectStoredPlanet() {
    int p = Store().GetInt("selectedPlanetId", 0);
    const auto& planets = planetsCollection.PlanetParameters;
    if (p >= 0 && p < static_cast<int>(planets.size()))
        selectedPlanetLevelCollection = planets[p].levelsCollection;
    else if (!planets.empty())
        // A stored id beyond the catalogue (e.g. a planet removed) falls back to the first.
        selectedPlanetLevelCollection = planets.front().levelsCollection;
}

// A missing session counter reads as 0 and so counts as a first session, which changes nothing
// here.
void GameController::ApplyReturningPlayerDefaults() {
    // From the second session on, the ad policy starts as if ten attempts had passed without
    // an advertisement, and the map tutorial counts as seen.
    if (Store().GetInt("currentSession", 0) < 2) return;
    // Set again on each such start, not just once, whatever the count was when the previous
    // session ended.
    levelAttemptsWithNoAds = 10;
    if (Store().GetInt("completedMapTutorial", 0) == 0) SetCompletedMapTutorial();
}

void GameController::StartAnalyticsReadinessCheck() {
    // The answer may come after this object is gone, so the callback holds a Ref and asks it for
    // the controller instead of capturing this.
    Ref<GameController> self(this);
    AppAnalyticsService::Main().CheckDependencies([self](bool available, std::string status) {
        // Raised whatever the outcome, even if the controller no longer exists, and before
        // analyticsReady is set. A listener therefore learns that the check has ended, and must
        // not read the event as proof that the service is available.
        AnalyticsReadyEvent.Raise();
        GameController* gc = self.Get();
        if (!gc) return;
        if (available) {
            gc->analyticsReady = true;
            Log::Info("Analytics service is active");
        } else {
            Log::Info("Analytics service is not active: " + status);
        }
    });
}

KeyValueStore& GameController::Store() const {
    return KeyValueStore::Main();
}

// --- string lists ---------------------------------------------------------------------------

std::vector<std::string> GameController::GetListFromStore(const std::string& key,
                                                          const std::string& defaultValue) const {
    // A single default becomes a list of one entry, so both overloads end in the same kind of
    // lookup.
    return ListStore::Get(Store(), key, {defaultValue});
}

std::vector<std::string> GameController::GetListFromStore(
    const std::string& key, const std::vector<std::string>& defaultValue) const {
    return ListStore::Get(Store(), key, defaultValue);
}

void GameController::SetListToStore(const std::string& key, const std::vector<std::string>& list) {
    ListStore::Set(Store(), key, list);
}

// Saves right after writing, so the coin, gem and kill totals that pass through here do not wait
// for some later save.
void GameController::SaveIntValueToStore(const std::string& key, int value) {
    Store().SetInt(key, value);
    Store().Save();
}

// --- currencies -----------------------------------------------------------------------------

int GameController::availableCoins() const {
    // A player with nothing stored yet starts with 10 coins, and likewise with 1 gem below. The
    // default is only returned, not written.
    return Store().GetInt("availableCoins", 10);
}
// Replaces the total instead of adding to it: to give 5 coins to a player who has 10, pass 15. The
// value is stored as given, with no range check here.
void GameController::availableCoins(int value) {
    SaveIntValueToStore("availableCoins", value);
}
int GameController::availableGems() const {
    return Store().GetInt("availableGems", 1);
}
void GameController::availableGems(int value) {
    SaveIntValueToStore("availableGems", value);
}

// --- weapons --------------------------------------------------------------------------------

std::string GameController::equippedWeapon() const {
    // The same name is the default of purchasedWeapons, so that a new player holds a weapon they
    // own. Change the two together.
    return Store().GetString("equippedWeapon", "PR-9000");
}
void GameController::equippedWeapon(const std::string& name) {
    Store().SetString("equippedWeapon", name);
}
std::vector<std::string> GameController::purchasedWeapons() const {
    return GetListFromStore("purchasedWeapons", std::string("PR-9000"));
}
void GameController::purchasedWeapons(const std::vector<std::string>& list) {
    SetListToStore("purchasedWeapons", list);
}
// Reads the whole list, appends and writes it back. Because the read supplies the default, the
// first purchase stores "PR-9000" followed by the new name, and the starting weapon stays owned
// once the key exists. Nothing here looks for a duplicate, so add a name only once.
void GameController::AddItemToPurchasedWeapons(const std::string& name) {
    auto list = purchasedWeapons();
    list.push_back(name);
    purchasedWeapons(list);
}

int GameController::GetPurchasedWeaponLevel(const std::string& weapon) const {
    return WeaponUpgrades::Level(Store(), weapon);
}
void GameController::SetPurchasedWeaponLevel(const std::string& weapon, int value) {
    WeaponUpgrades::SetLevel(Store(), weapon, value);
}

// Each statistic's level under its own key prefix.
#define ORBIT_WEAPON_STAT_LEVEL(Getter, Setter, StatName)                                     \
    int GameController::Getter(const std::string& weapon) const {                             \
        return WeaponUpgrades::StatLevel(Store(), WeaponUpgrades::Stat::StatName, weapon);    \
    }                                                                                         \
    void GameController::Setter(const std::string& weapon, int value) {                       \
        WeaponUpgrades::SetStatLevel(Store(), WeaponUpgrades::Stat::StatName, weapon, value); \
    }
// Each use defines a getter and a setter that differ from the others only in the Stat they pass
// on. A new statistic needs a Stat value, a line here and matching declarations in the class.
ORBIT_WEAPON_STAT_LEVEL(GetPurchasedWeaponDamageLevel, SetPurchasedWeaponDamageLevel, Damage)
ORBIT_WEAPON_STAT_LEVEL(GetPurchasedWeaponFireRateLevel, SetPurchasedWeaponFireRateLevel, FireRate)
ORBIT_WEAPON_STAT_LEVEL(GetPurchasedWeaponBulletSpeedLevel, SetPurchasedWeaponBulletSpeedLevel,
                        BulletSpeed)
ORBIT_WEAPON_STAT_LEVEL(GetPurchasedWeaponAccuracyLevel, SetPurchasedWeaponAccuracyLevel, Accuracy)
#undef ORBIT_WEAPON_STAT_LEVEL

const std::map<std::string, WeaponParameters>& GameController::SafeWeaponsDictAccess() {
    return _weapons.Dict();
}

// --- looks ----------------------------------------------------------------------------------

std::vector<std::string> GameController::PurchasedLooks(LooksItemParameters::ItemType t) const {
    // SlotOf turns the item type into the slot that the named methods further down pass as a
    // constant. Both routes use the same stored rows, so an item added by type also shows up in
    // its slot's own list.
    return LooksSlots::Purchased(Store(), LooksSlots::SlotOf(t));
}
std::string GameController::CurrentLooks(LooksItemParameters::ItemType t) const {
    return LooksSlots::Current(Store(), LooksSlots::SlotOf(t));
}
void GameController::SetCurrentLooks(LooksItemParameters::ItemType t, const std::string& name) {
    LooksSlots::SetCurrent(Store(), LooksSlots::SlotOf(t), name);
}
void GameController::AddPurchasedLooks(LooksItemParameters::ItemType t, const std::string& name) {
    LooksSlots::AddPurchased(Store(), LooksSlots::SlotOf(t), name);
}

// One slot's five façade methods over its row of LooksSlots::Table().
#define ORBIT_LOOKS_SLOT(slot_, purchased_, current_, addItem_)             \
    std::vector<std::string> GameController::purchased_() const {           \
        return LooksSlots::Purchased(Store(), LooksSlots::Slot::slot_);     \
    }                                                                       \
    void GameController::purchased_(const std::vector<std::string>& list) { \
        LooksSlots::SetPurchased(Store(), LooksSlots::Slot::slot_, list);   \
    }                                                                       \
    std::string GameController::current_() const {                          \
        return LooksSlots::Current(Store(), LooksSlots::Slot::slot_);       \
    }                                                                       \
    void GameController::current_(const std::string& v) {                   \
        LooksSlots::SetCurrent(Store(), LooksSlots::Slot::slot_, v);        \
    }                                                                       \
    void GameController::addItem_(const std::string& name) {                \
        LooksSlots::AddPurchased(Store(), LooksSlots::Slot::slot_, name);   \
    }
// Arguments are the slot, the list accessor, the current-item accessor and the adder. The Armor
// line, for example, defines purchasedArmor() and purchasedArmor(list), currentClothes() and
// currentClothes(name), and AddItemToPurchasedClothes(name), all on Slot::Armor. Reading and
// writing share a name and are told apart by their parameters.
ORBIT_LOOKS_SLOT(Armor, purchasedArmor, currentClothes, AddItemToPurchasedClothes)
ORBIT_LOOKS_SLOT(Face, purchasedFaces, currentFace, AddItemToPurchasedFaces)
ORBIT_LOOKS_SLOT(Hair, purchasedHair, currentHair, AddItemToPurchasedHair)
ORBIT_LOOKS_SLOT(Helmet, purchasedHelmets, currentHelmet, AddItemToPurchasedHelmets)
ORBIT_LOOKS_SLOT(Eyes, purchasedEyes, currentEyes, AddItemToPurchasedEyes)
#undef ORBIT_LOOKS_SLOT

int GameController::GetTotalLooksItemsPurchased() const {
    return static_cast<int>(purchasedArmor().size() + purchasedFaces().size() +
                            purchasedHair().size());
}

// --- planets --------------------------------------------------------------------------------

std::vector<std::string> GameController::purchasedPlanets() const {
    return GetListFromStore("purchasedPlanets", std::string("Green Planet"));
}
void GameController::purchasedPlanets(const std::vector<std::string>& l) {
    SetListToStore("purchasedPlanets", l);
}
// Works like the weapon purchase: the default "Green Planet" is read first and written back with
// the new name, so it is not lost.
void GameController::AddItemToPurchasedPlanets(const std::string& n) {
    auto l = purchasedPlanets();
    l.push_back(n);
    purchasedPlanets(l);
}

int GameController::GetCompletedLevelsForPlanet(const std::string& planetName) const {
    // The planet's name is part of the key, so renaming a planet in the records makes its count
    // start again from 0.
    return Store().GetInt("completedLevelsForPlanet_" + planetName, 0);
}
// Takes the new total of completed levels, not an amount to add.
void GameController::SetCompletedLevelsForPlanet(const std::string& planetName, int value) {
    Store().SetInt("completedLevelsForPlanet_" + planetName, value);
}
// Walks the current catalogue, so the count stored for a planet that is no longer listed is left
// out. A planet not yet played adds 0.
int GameController::GetAllCompletedLevels() const {
    int sum = 0;
    for (const auto& p : planetsCollection.PlanetParameters)
        sum += GetCompletedLevelsForPlanet(p.name);
    return sum;
}

// --- tutorial flags -------------------------------------------------------------------------

bool GameController::GetCompletedTutorial() const {
    return TutorialFlags::IsSet(Store(), TutorialFlags::kTutorial);
}
void GameController::SetCompletedtutorial() {
    TutorialFlags::Set(Store(), TutorialFlags::kTutorial);
}
bool GameController::GetCompletedMapTutorial() const {
    return TutorialFlags::IsSet(Store(), TutorialFlags::kMapTutorial);
}
void GameController::SetCompletedMapTutorial() {
    TutorialFlags::Set(Store(), TutorialFlags::kMapTutorial);
}
bool GameController::GetCompletedIOSRequest() const {
    return TutorialFlags::IsSet(Store(), TutorialFlags::kIOSRequest);
}
void GameController::SetCompletedIOSRequest() {
    TutorialFlags::Set(Store(), TutorialFlags::kIOSRequest);
}
// Unlike the plain flags above, the upgrade, weapons and planet tutorials hand TutorialFlags a
// member of this controller along with the store. Their getters are not const for that reason.
bool GameController::GetCompletedUpgradeTutorial() {
    return TutorialFlags::IsCompleted(Store(), completedUpgradeTutorial,
                                      TutorialFlags::kUpgradeTutorial);
}
void GameController::SetCompletedUpgradeTutorial() {
    TutorialFlags::Complete(Store(), completedUpgradeTutorial, TutorialFlags::kUpgradeTutorial);
}
bool GameController::GetCompletedWeaponsTutorial() {
    return TutorialFlags::IsCompleted(Store(), completedWeaponsTutorial,
                                      TutorialFlags::kWeaponsTutorial);
}
void GameController::SetCompletedWeaponsTutorial() {
    TutorialFlags::Complete(Store(), completedWeaponsTutorial, TutorialFlags::kWeaponsTutorial);
    // Completing the tutorial also withdraws a pending wish to show it.
    showWeaponsTutorialNow = false;
}
bool GameController::GetCompletedPlanetTutorial() {
    return TutorialFlags::IsCompleted(Store(), completedPlanetsTutorial,
                                      TutorialFlags::kPlanetTutorial);
}
void GameController::SetCompletedPlanetTutorial() {
    TutorialFlags::Complete(Store(), completedPlanetsTutorial, TutorialFlags::kPlanetTutorial);
    // Marks the selected planet as well, so that ShouldShowUnlockedNewPlanet does not follow up
    // with its own message for the same planet.
    CompletedSelectedPlanetTutorial();
}
bool GameController::GetCompletedSelectedPlanetTutorial() const {
    // The flag is stored per world name, so the answer changes with the selected planet.
    return TutorialFlags::IsPlanetCompleted(Store(), selectedPlanetLevelCollection.worldName);
}
void GameController::CompletedSelectedPlanetTutorial() {
    TutorialFlags::CompletePlanet(Store(), selectedPlanetLevelCollection.worldName);
}

// True once the selected planet's levels are all done, until the tutorial has been completed for
// good. With seven levels, a count of 6 gives false and 7 gives true; a count above the number of
// levels still passes.
bool GameController::ShouldShowPlanetTutorial() {
    if (GetCompletedPlanetTutorial()) return false;
    return GetCompletedLevelsForPlanet(selectedPlanetLevelCollection.worldName) >=
           static_cast<int>(selectedPlanetLevelCollection.levelParameters.size());
}

// The per-planet counterpart of ShouldShowPlanetTutorial: it can come up again for each further
// planet, but not for the last one, which has no next planet to announce.
bool GameController::ShouldShowUnlockedNewPlanet() const {
    if (GetCompletedSelectedPlanetTutorial()) return false;
    int p = Store().GetInt("selectedPlanetId", 0);
    const auto& planets = planetsCollection.PlanetParameters;
    // SelectStoredPlanet may have fallen back to the first planet while leaving a number outside
    // the catalogue in the store, so it is checked again before indexing.
    if (p < 0 || p >= static_cast<int>(planets.size())) return false;
    bool allDone = GetCompletedLevelsForPlanet(selectedPlanetLevelCollection.worldName) >=
                   static_cast<int>(selectedPlanetLevelCollection.levelParameters.size());
    return allDone && !planets[p].isLastPlanet;
}

// --- other ----------------------------------------------------------------------------------

int GameController::aliensKilled() const {
    return Store().GetInt("aliensKilled", 0);
}
void GameController::aliensKilled(int value) {
    SaveIntValueToStore("aliensKilled", value);
}

void GameController::SetLoadMainTabName(const std::string& tabName) {
    Store().SetString("MainPageTabName", tabName);
}
std::string GameController::GetLoadMainTabName() const {
    // Reading does not clear the stored tab, so the same name comes back until another is set.
    return Store().GetString("MainPageTabName", "MAIN_MENU");
}

// Draws a factor between 0.9 and 1.1 once for each planet and level and stores it, so later calls
// for that level return the same number.
float GameController::RandomDistanceAdjustmentNumber(const std::string& planetName,
                                                     int levelNumber) {
    const std::string key =
        "RandomDistanceAdjustmentNumber" + planetName + std::to_string(levelNumber);
    float f = Store().GetFloat(key, 0.0f);
    // Zero stands for "not drawn yet". It cannot clash with a real result, which is at least 0.9.
    if (f == 0.0f) {
        double u = Random::Value();
        // Maps a draw from 0 to 1 onto the range: 0 gives 0.9, 0.25 gives 0.95 and 1 gives 1.1.
        f = static_cast<float>(0.9 + u * (1.1 - 0.9));
        Store().SetFloat(key, f);
    }
    std::ostringstream line;
    line << "Random value for " << planetName << levelNumber << " : " << f;
    Log::Info(line.str());
    return f;
}

// --- level progress -------------------------------------------------------------------------

void GameController::OpenProgressDatabase() {
    // Hands over this controller and the store; the progress methods below only forward to
    // _progress, so Start has to come before their use.
    _progress.Open(*this, Store());
}

// The result can be empty, so the caller has to test it. GetOrCreateLevelProgress returns a record
// in every case and suits callers that need one to fill in.
std::optional<LevelProgress> GameController::LoadProgress(const std::string& worldName,
                                                          int levelNumber) const {
    return _progress.LoadProgress(worldName, levelNumber);
}
LevelProgress GameController::GetOrCreateLevelProgress(const std::string& worldName,
                                                       int levelNumber) const {
    return _progress.GetOrCreateLevelProgress(worldName, levelNumber);
}
void GameController::SaveProgress(const LevelProgress& progress) const {
    _progress.SaveProgress(progress);
}
std::vector<LevelProgress> GameController::LoadAllProgress() const {
    return _progress.LoadAllProgress();
}
