#include "core/GameController.h"

#include "platform/engine/SingleInstance.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "core/AbTestChannel.h"
#include "core/LevelProgressDatabase.h"
#include "core/Migration1.h"
#include "core/Migration2.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/services/AppAnalyticsService.h"
#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueStore.h"

GameController* GameController::Instance = nullptr;
Event<> GameController::AnalyticsReadyEvent;

namespace {
const std::vector<std::string> kDefaultHelmets{"Headband", "None"};
}

const std::vector<std::pair<std::string, std::string>>& GameController::LooksNameToId() {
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

GameController::GameController()
    : tips{"Upgrade and buy new weapons to kill aliens faster.",
           "Complete levels to earn XP and increase your health.",
           "Check your progress on the Stats screen.",
           "Personalize your character on the Looks screen.",
           "Buy coins for gems in the Shop.",
           "Increase your level to unlock new planets.",
           "Completing levels with high coins or gems rewards will help you advance faster."},
      xpToNextLevelList{100, 200, 300, 400, 500, 700, 1000, 1500, 2000, 3000, 3000, 3000} {}

GameController::~GameController() {
    if (_connection) sqlite3_close(_connection);
}

void GameController::Awake() {
    _isInstance = ClaimSingleInstance(this, Instance);
    if (_isInstance)
        _abTestAnswers = AbTestChannel::OptionReceived.Subscribe(
            [this](const std::string& test, const std::string& option) {
                SetSessionAbTestOption(test, option);
            });
}

void GameController::OnDestroy() {
    if (_isInstance) Instance = nullptr;
}

void GameController::Start() {
    if (!_isInstance) return;
    // 1. The selected planet's levels.
    int p = Store().GetInt("selectedPlanetId", 0);
    const auto& planets = planetsCollection.PlanetParameters;
    if (p >= 0 && p < static_cast<int>(planets.size()))
        selectedPlanetLevelCollection = planets[p].levelsCollection;
    else if (!planets.empty())
        // A stored id beyond the catalogue (e.g. a planet removed) falls back to the first.
        selectedPlanetLevelCollection = planets.front().levelsCollection;
    // 2. Weapons by name.
    BuildWeaponsDict();
    // 3. App-analytics readiness.
    StartAnalyticsReadinessCheck();
    // 4. A/B options; runs on its own.
    StartRoutine(RequestAbTestOptions({"04_2023_ads_lots_or_control"}));
    // 5. Level progress.
    OpenProgressDatabase();
    // 6. From the second session on.
    if (Store().GetInt("currentSession", 0) < 2) return;
    levelAttemptsWithNoAds = 10;
    if (Store().GetInt("completedMapTutorial", 0) == 0) SetCompletedMapTutorial();
}

void GameController::StartAnalyticsReadinessCheck() {
    Ref<GameController> self(this);
    AppAnalyticsService::Main().CheckDependencies([self](bool available, std::string status) {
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
    int n = Store().GetInt(key + "Count", 1);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i)
        out.push_back(Store().GetString(key + std::to_string(i), defaultValue));
    return out;
}

std::vector<std::string> GameController::GetListFromStore(
    const std::string& key, const std::vector<std::string>& defaultValue) const {
    int n = Store().GetInt(key + "Count", static_cast<int>(defaultValue.size()));
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        std::string d;
        if (!defaultValue.empty()) d = defaultValue[std::min<size_t>(i, defaultValue.size() - 1)];
        out.push_back(Store().GetString(key + std::to_string(i), d));
    }
    return out;
}

void GameController::SetListToStore(const std::string& key, const std::vector<std::string>& list) {
    Store().SetInt(key + "Count", static_cast<int>(list.size()));
    for (size_t i = 0; i < list.size(); ++i) Store().SetString(key + std::to_string(i), list[i]);
    Store().Save();
}

void GameController::SaveIntValueToStore(const std::string& key, int value) {
    Store().SetInt(key, value);
    Store().Save();
}

// --- currencies -----------------------------------------------------------------------------

int GameController::availableCoins() const {
    return Store().GetInt("availableCoins", 10);
}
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
void GameController::AddItemToPurchasedWeapons(const std::string& name) {
    auto list = purchasedWeapons();
    list.push_back(name);
    purchasedWeapons(list);
}

#define ORBIT_WEAPON_LEVEL(Getter, Setter, Prefix)                      \
    int GameController::Getter(const std::string& weapon) const {       \
        return Store().GetInt(Prefix + weapon, 1);                      \
    }                                                                   \
    void GameController::Setter(const std::string& weapon, int value) { \
        Store().SetInt(Prefix + weapon, value);                         \
    }
ORBIT_WEAPON_LEVEL(GetPurchasedWeaponLevel, SetPurchasedWeaponLevel, "purchasedWeaponLevel_")
ORBIT_WEAPON_LEVEL(GetPurchasedWeaponDamageLevel, SetPurchasedWeaponDamageLevel,
                   "purchasedWeaponDamageLevel_")
ORBIT_WEAPON_LEVEL(GetPurchasedWeaponFireRateLevel, SetPurchasedWeaponFireRateLevel,
                   "purchasedWeaponFireRateLevel_")
ORBIT_WEAPON_LEVEL(GetPurchasedWeaponBulletSpeedLevel, SetPurchasedWeaponBulletSpeedLevel,
                   "purchasedWeaponBulletSpeedLevel_")
ORBIT_WEAPON_LEVEL(GetPurchasedWeaponAccuracyLevel, SetPurchasedWeaponAccuracyLevel,
                   "purchasedWeaponAccuracyLevel_")
#undef ORBIT_WEAPON_LEVEL

void GameController::BuildWeaponsDict() {
    _weaponParametersDict.clear();
    for (const auto& w : weaponsCollection.weaponParameters)
        _weaponParametersDict.emplace(w.name, w);
    _weaponsDictBuilt = true;
}

const std::map<std::string, WeaponParameters>& GameController::SafeWeaponsDictAccess() {
    if (!_weaponsDictBuilt) BuildWeaponsDict();
    return _weaponParametersDict;
}

// --- looks ----------------------------------------------------------------------------------

std::vector<std::string> GameController::purchasedArmor() const {
    return GetListFromStore("purchasedClothes", std::string("UberSoldier"));
}
std::vector<std::string> GameController::purchasedFaces() const {
    return GetListFromStore("purchasedFaces", std::string("HeadScar"));
}
std::vector<std::string> GameController::purchasedHair() const {
    return GetListFromStore("purchasedHair", std::string("CoolBoy"));
}
std::vector<std::string> GameController::purchasedHelmets() const {
    return GetListFromStore("purchasedHelmets", kDefaultHelmets);
}
std::vector<std::string> GameController::purchasedEyes() const {
    return GetListFromStore("purchasedEyes", std::string("Male"));
}
void GameController::purchasedArmor(const std::vector<std::string>& l) {
    SetListToStore("purchasedClothes", l);
}
void GameController::purchasedFaces(const std::vector<std::string>& l) {
    SetListToStore("purchasedFaces", l);
}
void GameController::purchasedHair(const std::vector<std::string>& l) {
    SetListToStore("purchasedHair", l);
}
void GameController::purchasedHelmets(const std::vector<std::string>& l) {
    SetListToStore("purchasedHelmets", l);
}
void GameController::purchasedEyes(const std::vector<std::string>& l) {
    SetListToStore("purchasedEyes", l);
}

std::string GameController::currentClothes() const {
    return Store().GetString("currentClothes", "UberSoldier");
}
std::string GameController::currentFace() const {
    return Store().GetString("currentFace", "HeadScar");
}
std::string GameController::currentHair() const {
    return Store().GetString("currentHair", "CoolBoy");
}
std::string GameController::currentHelmet() const {
    return Store().GetString("currentHelmet", "Headband");
}
std::string GameController::currentEyes() const {
    return Store().GetString("currentEyes", "Male");
}
void GameController::currentClothes(const std::string& v) {
    Store().SetString("currentClothes", v);
}
void GameController::currentFace(const std::string& v) {
    Store().SetString("currentFace", v);
}
void GameController::currentHair(const std::string& v) {
    Store().SetString("currentHair", v);
}
void GameController::currentHelmet(const std::string& v) {
    Store().SetString("currentHelmet", v);
}
void GameController::currentEyes(const std::string& v) {
    Store().SetString("currentEyes", v);
}

void GameController::AddItemToPurchasedClothes(const std::string& n) {
    auto l = purchasedArmor();
    l.push_back(n);
    purchasedArmor(l);
}
void GameController::AddItemToPurchasedFaces(const std::string& n) {
    auto l = purchasedFaces();
    l.push_back(n);
    purchasedFaces(l);
}
void GameController::AddItemToPurchasedHair(const std::string& n) {
    auto l = purchasedHair();
    l.push_back(n);
    purchasedHair(l);
}
void GameController::AddItemToPurchasedHelmets(const std::string& n) {
    auto l = purchasedHelmets();
    l.push_back(n);
    purchasedHelmets(l);
}
void GameController::AddItemToPurchasedEyes(const std::string& n) {
    auto l = purchasedEyes();
    l.push_back(n);
    purchasedEyes(l);
}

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
void GameController::AddItemToPurchasedPlanets(const std::string& n) {
    auto l = purchasedPlanets();
    l.push_back(n);
    purchasedPlanets(l);
}

int GameController::GetCompletedLevelsForPlanet(const std::string& planetName) const {
    return Store().GetInt("completedLevelsForPlanet_" + planetName, 0);
}
void GameController::SetCompletedLevelsForPlanet(const std::string& planetName, int value) {
    Store().SetInt("completedLevelsForPlanet_" + planetName, value);
}
int GameController::GetAllCompletedLevels() const {
    int sum = 0;
    for (const auto& p : planetsCollection.PlanetParameters)
        sum += GetCompletedLevelsForPlanet(p.name);
    return sum;
}

// --- tutorial flags -------------------------------------------------------------------------

bool GameController::GetCompletedTutorial() const {
    return Store().GetInt("completedTutorial", 0) == 1;
}
void GameController::SetCompletedtutorial() {
    SaveIntValueToStore("completedTutorial", 1);
}
bool GameController::GetCompletedMapTutorial() const {
    return Store().GetInt("completedMapTutorial", 0) == 1;
}
void GameController::SetCompletedMapTutorial() {
    SaveIntValueToStore("completedMapTutorial", 1);
}
bool GameController::GetCompletedIOSRequest() const {
    return Store().GetInt("completedIOSRequest", 0) == 1;
}
void GameController::SetCompletedIOSRequest() {
    SaveIntValueToStore("completedIOSRequest", 1);
}

namespace {
bool CachedFlag(KeyValueStore& store, std::string& cache, const char* key) {
    if (cache.empty()) cache = store.GetString(key, "not_completed");
    return cache == "completed";
}
}  // namespace

bool GameController::GetCompletedUpgradeTutorial() {
    return CachedFlag(Store(), completedUpgradeTutorial, "hasCompletedUpgradeTutorial");
}
void GameController::SetCompletedUpgradeTutorial() {
    Store().SetString("hasCompletedUpgradeTutorial", "completed");
    completedUpgradeTutorial = "completed";
}
bool GameController::GetCompletedWeaponsTutorial() {
    return CachedFlag(Store(), completedWeaponsTutorial, "hasCompletedWeaponsTutorial");
}
void GameController::SetCompletedWeaponsTutorial() {
    Store().SetString("hasCompletedWeaponsTutorial", "completed");
    completedWeaponsTutorial = "completed";
    showWeaponsTutorialNow = false;
}
bool GameController::GetCompletedPlanetTutorial() {
    return CachedFlag(Store(), completedPlanetsTutorial, "hasCompletedPlanetTutorial");
}
void GameController::SetCompletedPlanetTutorial() {
    Store().SetString("hasCompletedPlanetTutorial", "completed");
    completedPlanetsTutorial = "completed";
    CompletedSelectedPlanetTutorial();
}
bool GameController::GetCompletedSelectedPlanetTutorial() const {
    return Store().GetString("hasCompletedPlanetTutorial" + selectedPlanetLevelCollection.worldName,
                             "not_completed") == "completed";
}
void GameController::CompletedSelectedPlanetTutorial() {
    Store().SetString("hasCompletedPlanetTutorial" + selectedPlanetLevelCollection.worldName,
                      "completed");
}

bool GameController::ShouldShowPlanetTutorial() {
    if (GetCompletedPlanetTutorial()) return false;
    return GetCompletedLevelsForPlanet(selectedPlanetLevelCollection.worldName) >=
           static_cast<int>(selectedPlanetLevelCollection.levelParameters.size());
}

bool GameController::ShouldShowUnlockedNewPlanet() const {
    if (GetCompletedSelectedPlanetTutorial()) return false;
    int p = Store().GetInt("selectedPlanetId", 0);
    const auto& planets = planetsCollection.PlanetParameters;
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
    return Store().GetString("MainPageTabName", "MAIN_MENU");
}

float GameController::RandomDistanceAdjustmentNumber(const std::string& planetName,
                                                     int levelNumber) {
    const std::string key =
        "RandomDistanceAdjustmentNumber" + planetName + std::to_string(levelNumber);
    float f = Store().GetFloat(key, 0.0f);
    if (f == 0.0f) {
        double u = Random::Value();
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
    if (_connection) return;
    _connection = LevelProgressDatabase::Open(DataFolder::File("sqlite.db"));
    _currentDbVersion = Store().GetInt("db_version", 0);
    std::vector<std::unique_ptr<IMigration>> migrations;
    migrations.push_back(std::make_unique<Migration1>(*this));
    migrations.push_back(std::make_unique<Migration2>(*this));
    const int count = static_cast<int>(migrations.size());
    if (_currentDbVersion >= count) return;
    // One transaction for the whole upgrade: one write to storage instead of one per row, and
    // an interrupted upgrade leaves the old rows as they were.
    sqlite3_exec(_connection, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = std::max(_currentDbVersion, 0); i < count; ++i) migrations[i]->Apply(_connection);
    sqlite3_exec(_connection, "COMMIT", nullptr, nullptr, nullptr);
    Store().SetInt("db_version", count);
    Store().Save();
}

std::optional<LevelProgress> GameController::LoadProgress(const std::string& worldName,
                                                          int levelNumber) const {
    return LevelProgressDatabase::LoadProgress(_connection, worldName, levelNumber);
}
LevelProgress GameController::GetOrCreateLevelProgress(const std::string& worldName,
                                                       int levelNumber) const {
    return LevelProgressDatabase::GetOrCreateLevelProgress(_connection, worldName, levelNumber);
}
void GameController::SaveProgress(const LevelProgress& progress) const {
    LevelProgressDatabase::SaveProgress(_connection, progress);
}
std::vector<LevelProgress> GameController::LoadAllProgress() const {
    return LevelProgressDatabase::LoadAllProgress(_connection);
}
