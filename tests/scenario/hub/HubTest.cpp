/*
 * Boots the whole game on prepared save data and checks that the hub's widgets, the game state and
 * the store agree as tabs, planets, weapons, upgrades and the map are used. Hub owns one such run:
 * its constructor only writes the save file, Open boots the game and must succeed before the other
 * helpers are used, and the taps then go through the real UI. Scenes, the main store and the game
 * controller are reached through globals, so tests over several cases build a Hub inside the loop
 * and let it go before the next one starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "backend/LocalBackend.h"
#include "core/GameController.h"
#include "hub/AllInOneMenuController.h"
#include "hub/LevelStageListItem.h"
#include "hub/MapController.h"
#include "hub/PlanetStage.h"
#include "network/NetworkService.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
// The whole game booted headless on a data folder past its tutorial, so the boot opens the hub.
// A first boot upgrades the fresh folder (its progress migrations run once); `prepare` then
// fills the store and the game boots again on it, as a returning player's would.
class Hub {
  public:
    // Only the save file is written here; nothing boots until Open. The options apply to both
    // boots.
    explicit Hub(std::function<void(KeyValueStore&)> prepare = {}, AppOptions options = {})
        : prepare_(std::move(prepare)), options_(std::move(options)) {
        Write([](KeyValueStore& s) { s.SetInt("completedTutorial", 1); });
    }
    // Returns false as soon as a boot or a scene wait fails, and also when the hub has no
    // controller, so a test asserts on it before touching anything else.
    bool Open() {
        {
            // The block ends the first run before the save file is opened again. Were it still
            // alive, two stores would hold the same file and a later save could overwrite the
            // prepared values.
            GameRun first(dir_.Path(), options_);
            if (!first.Init() || !first.WaitForScene("Scenes/MainMenu")) return false;
        }
        // An empty function is skipped, since calling one would throw. The Hub then opens on the
        // save as the first boot left it.
        if (prepare_) Write(prepare_);
        run_ = std::make_unique<GameRun>(dir_.Path(), options_);
        if (!run_->Init() || !run_->WaitForScene("Scenes/MainMenu")) return false;
        run_->Frames(2);  // the opening sequence runs on the first frame
        return Controller() != nullptr;
    }
    // Looks the controller up on every call, because a scene load replaces it. Outside the hub
    // scene the result is null, so a pointer kept by a test must be fetched again after the scene
    // is reloaded.
    AllInOneMenuController* Controller() {
        Scene* s = SceneManager::ActiveScene();
        return s && s->Path() == "Scenes/MainMenu" ? s->FindObjectOfType<AllInOneMenuController>()
                                                   : nullptr;
    }
    // Loads the map directly instead of pressing PLAY, so the hub's own way out is not part of the
    // tests that use it. Returns null if the scene does not arrive.
    Map::MapController* OpenMap() {
        SceneManager::LoadSceneAsync("Scenes/MapScene");
        if (!run_->WaitForScene("Scenes/MapScene")) return nullptr;
        run_->Frames(2);
        return SceneManager::ActiveScene()->FindObjectOfType<Map::MapController>();
    }
    ::testing::AssertionResult Tap(const std::string& path) {
        // The reason for a refused tap goes into the failure message along with the path.
        std::string why;
        if (UiSystem::Tap(SceneManager::Find(path), &why)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "tap " << path << ": " << why;
    }
    /// Opens a hub tab through its lobby control unless it is open already.
    ::testing::AssertionResult OpenTab(const std::string& tab, const std::string& control) {
        // A tab that is already open, perhaps by a guided step, counts as success without a tap.
        // From any other tab the way leads back to the lobby first, because the controls that open
        // tabs are there.
        if (Controller()->OpenTab() == tab) return ::testing::AssertionSuccess();
        if (Controller()->OpenTab() != "MAIN_MENU") {
            auto back = Tap("Canvas/BackButton");
            if (!back) return back;
        }
        return Tap(control);
    }
    // Looks at the parents too: an active object under a hidden parent is not shown. A path that
    // does not exist gives false as well, so a negative check cannot tell hidden from absent.
    static bool Shown(const std::string& path) {
        Object* o = SceneManager::Find(path);
        return o && o->ActiveInHierarchy();
    }
    // When there is no text the path itself comes back in the result, so a failed comparison says
    // which widget was not found.
    static std::string TextAt(const std::string& path) {
        Object* o = SceneManager::Find(path);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text at " + path + ">";
    }
    GameController& Game() { return *GameController::Instance; }
    GameRun& Run() { return *run_; }

  private:
    // Works on a store of its own, apart from the game's main store. It may run only while no game
    // is using the folder, which holds for both callers: the constructor, and Open between its two
    // boots.
    void Write(const std::function<void(KeyValueStore&)>& change) {
        KeyValueStore store;
        store.Open(KeyValueStore::FileIn(dir_.Path()));
        change(store);
        store.Save();
    }
    // Declared before the run, so it is destroyed after it: the game shuts down while its data
    // folder still exists.
    TempDir dir_;
    std::function<void(KeyValueStore&)> prepare_;
    AppOptions options_;
    std::unique_ptr<GameRun> run_;
};

// The closing slash lets child names be appended directly; Tile cuts it off again to find the
// container itself.
const std::string kTiles = "Canvas/PlanetsTab/PlanetsContainer/";
const std::string kWeapons = "Canvas/WeaponsTab/WeaponsView/WeaponsContainer/";
const std::string kUpgrades = "Canvas/UpgradesTab/";

// The tiles are copies of one template; the n-th (from 1) has the template's name.
Object* Tile(const std::string& container, int n) {
    Object* c = SceneManager::Find(container.substr(0, container.size() - 1));
    // A number outside 1 to the count of children gives null, as does a container that is not
    // there, so callers check the tile before using it.
    if (!c || n < 1 || n > static_cast<int>(c->transform.Children().size())) return nullptr;
    return c->transform.Children()[n - 1];
}
// Accepts a null tile and answers false, so Tile's result can be passed straight in.
bool ShownIn(Object* tile, const std::string& child) {
    Object* o = tile ? tile->FindChild(child) : nullptr;
    return o && o->ActiveInHierarchy();
}
}  // namespace

// The Green Planet has 16 levels and the Frozen Planet 12. The cases stop one short of each total
// and then reach it: 15 keeps the Frozen Planet locked, 16 opens it, and 12 more open the Lava
// Planet.
TEST(HubPlanetsTest, APlanetUnlocksOnlyWhenEveryLevelOfTheOneBeforeIsCompleted) {
    struct Case {
        int greenDone, frozenDone;
        bool frozenOpen, lavaOpen;
    } cases[] = {{0, 0, false, false},
                 {15, 0, false, false},  // one level left
                 {16, 11, true, false},
                 {16, 12, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("green " + std::to_string(c.greenDone) + ", frozen " +
                     std::to_string(c.frozenDone));
        Hub hub([&](KeyValueStore& s) {
            s.SetInt("completedLevelsForPlanet_Green Planet", c.greenDone);
            s.SetInt("completedLevelsForPlanet_Frozen Planet", c.frozenDone);
            // Both marks keep the planet steps out of the opening, which would otherwise choose a
            // tab and could show the finger.
            s.SetString("hasCompletedPlanetTutorial", "completed");
            s.SetString("hasCompletedPlanetTutorialGreen Planet", "completed");
        });
        ASSERT_TRUE(hub.Open());
        ASSERT_TRUE(hub.OpenTab("PLANETS", "Canvas/MainMenuTab/BottomMenu/PlanetsButton"));
        Object* green = Tile(kTiles, 1);
        Object* frozen = Tile(kTiles, 2);
        Object* lava = Tile(kTiles, 3);
        ASSERT_TRUE(green && frozen && lava);
        EXPECT_TRUE(ShownIn(green, "Selected"));
        EXPECT_EQ(ShownIn(frozen, "PurchasedNotSelected"), c.frozenOpen);
        EXPECT_EQ(ShownIn(frozen, "NotPurchased"), !c.frozenOpen);
        EXPECT_EQ(ShownIn(lava, "PurchasedNotSelected"), c.lavaOpen);
        EXPECT_EQ(ShownIn(lava, "NotPurchased"), !c.lavaOpen);
        // The lock message names the planet that has to be finished, not the locked one.
        if (!c.frozenOpen)
            EXPECT_EQ(frozen->FindChild("NotPurchased/TodoText")->GetComponent<Text>()->text,
                      "Complete all levels on the Green Planet to unlock");
        if (!c.frozenOpen) continue;
        // Selecting it makes it the planet of the game state, the store and the lobby.
        std::string why;
        ASSERT_TRUE(UiSystem::Tap(frozen->FindChild("PurchasedNotSelected/SelectButton"), &why))
            << why;
        EXPECT_EQ(hub.Game().selectedPlanetLevelCollection.worldName, "Frozen Planet");
        // Ids count from 0 and tiles from 1, so the second tile is planet 1.
        EXPECT_EQ(KeyValueStore::Main().GetInt("selectedPlanetId", 0), 1);
        EXPECT_TRUE(ShownIn(frozen, "Selected"));
        EXPECT_TRUE(ShownIn(green, "PurchasedNotSelected"));
        EXPECT_EQ(hub.Controller()->planetBottomMenuImage->sprite,
                  "sprites/planets/frozen_planet.svg");
        // The selected level is the next one to play, held at the last index: 11 done gives 11,
        // and 12 done also gives 11 because there is no index 12.
        EXPECT_EQ(hub.Game().selectedLevelId, std::min(c.frozenDone, 11));  // 12 levels
    }
}

TEST(HubPlanetsTest, BuyingAPlanetNeedsItsPriceInCoins) {
    Hub hub([](KeyValueStore& s) { s.SetInt("availableCoins", 499); });
    ASSERT_TRUE(hub.Open());
    AllInOneMenuController* c = hub.Controller();
    const std::vector<std::string> before = hub.Game().purchasedPlanets();
    // Calls the handler directly, so the price check is proven in the purchase itself and not only
    // in what the tile offers. At 499 coins it is one short.
    c->OnPlanetPurchased(1);  // Frozen Planet: 500 coins
    EXPECT_EQ(hub.Game().availableCoins(), 499);
    EXPECT_EQ(hub.Game().purchasedPlanets(), before);
    EXPECT_EQ(hub.Game().selectedPlanetLevelCollection.worldName, "Green Planet");
    // This overload sets the amount and does not add to it: 500 replaces 499, and the purchase
    // leaves exactly 0.
    hub.Game().availableCoins(500);
    c->OnPlanetPurchased(1);
    EXPECT_EQ(hub.Game().availableCoins(), 0);
    // The lists are compared in order, so the new planet must come last and the earlier ones must
    // stay as they were.
    std::vector<std::string> after = before;
    after.push_back("Frozen Planet");
    EXPECT_EQ(hub.Game().purchasedPlanets(), after);
    EXPECT_EQ(hub.Game().selectedPlanetLevelCollection.worldName, "Frozen Planet");
}

// A page holds seven levels, so the page is the index of the level to play divided by 7, rounded
// down. With 16 levels all done the index stays at 15, and 15 / 7 gives page 2.
TEST(HubMapTest, TheMapOpensOnThePageOfTheLevelToPlay) {
    struct Case {
        int planet, done;
        int pages;
        int page;  // of the level to play
        bool teaser, teaserLocked;
    } cases[] = {
        {0, 0, 3, 0, true, true},   {0, 6, 3, 0, true, true},    // the seventh level: page 0
        {0, 7, 3, 1, true, true},                                // the eighth: one page on
        {0, 16, 3, 2, true, false},                              // all done: the last, unlocked
        {1, 7, 2, 1, true, true},   {2, 0, 2, 0, false, false},  // the last planet: no teaser
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("planet " + std::to_string(c.planet) + ", done " + std::to_string(c.done));
        const char* names[] = {"Green Planet", "Frozen Planet", "Lava Planet"};
        Hub hub([&](KeyValueStore& s) {
            s.SetInt("selectedPlanetId", c.planet);
            s.SetInt("completedLevelsForPlanet_" + std::string(names[c.planet]), c.done);
            s.SetString("hasCompletedPlanetTutorial", "completed");
            s.SetString("hasCompletedPlanetTutorial" + std::string(names[c.planet]), "completed");
        });
        ASSERT_TRUE(hub.Open());
        Map::MapController* map = hub.OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->Pages(), c.pages);
        const int levels =
            static_cast<int>(hub.Game().selectedPlanetLevelCollection.levelParameters.size());
        // Pages are always filled up with items: 16 levels need 3 pages and so 21 items, of which
        // the last 5 are inactive. For 12 levels it is 14 items with 2 inactive.
        ASSERT_EQ(static_cast<int>(map->levelStageListItems.size()), c.pages * 7);
        auto* rt = map->levelsMapContainer->GetComponent<RectTransform>();
        // Paging moves the container to the left, so page 2 lies at minus two page widths.
        EXPECT_FLOAT_EQ(rt->anchoredPosition.x, -map->PageWidth() * c.page);
        for (int i = 0; i < c.pages * 7; ++i) {
            LevelStageListItem* item = map->levelStageListItems[i].Get();
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetObject().ActiveSelf(), i < levels) << "item " << i;
            if (i >= levels) continue;
            EXPECT_EQ(item->isCompleted, i < c.done) << "item " << i;
            // The number of completed levels is also the index of the next one, except when all
            // are done; then the last level stays the one to play.
            const int toPlay = c.done >= levels ? levels - 1 : c.done;
            EXPECT_EQ(item->isActive, i == toPlay) << "item " << i;
        }
        Object* teaser = SceneManager::Find("Canvas/MapView/LevelsMap/LockedPlanet");
        EXPECT_EQ(teaser != nullptr, c.teaser);
        if (teaser) {
            EXPECT_EQ(teaser->FindChild("NotAvailable")->ActiveSelf(), c.teaserLocked);
            // The teaser carries the name of the next planet: on the Green Planet's map it reads
            // Frozen Planet.
            EXPECT_EQ(teaser->FindChild("Name")->GetComponent<Text>()->text, names[c.planet + 1]);
        }
    }
}

TEST(HubMapTest, TappingSelectsReachableLevelsAndTappingAgainStartsTheLevel) {
    // No advertisement to wait for: the interstitial a start from the map asks for has its own
    // test, and without one the level opens at once.
    AppOptions noAds;
    noAds.adsReady = "never";
    Hub hub([](KeyValueStore& s) { s.SetInt("completedLevelsForPlanet_Green Planet", 2); }, noAds);
    ASSERT_TRUE(hub.Open());
    Map::MapController* map = hub.OpenMap();
    ASSERT_NE(map, nullptr);
    // Counts items from 1, like the LevelItem names, while the list and the level ids count from
    // 0. With two levels completed, item 3 is the one to play.
    auto item = [&](int n) { return map->levelStageListItems[n - 1].Get(); };
    EXPECT_TRUE(item(3)->isSelected);  // the level to play
    // Beyond the next playable level: every item lets go, the choice stays the default.
    item(5)->StageItemClick();
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(item(n)->isSelected) << n;
    EXPECT_FALSE(hub.Game().customSelectedLevelIdIsSet);
    // A completed level is reachable; a second tap on it plays it.
    ASSERT_TRUE(hub.Tap("Canvas/MapView/LevelsMap/MapBgFirst/LevelItem1"));
    EXPECT_TRUE(item(1)->isSelected);
    EXPECT_TRUE(item(3)->isActive);  // the opening choice keeps its background
    // The first level has id 0, so the id alone cannot say whether a choice was made; the separate
    // flag checked above does that.
    EXPECT_EQ(hub.Game().customSelectedLevelId, 0);
    const int attempts = hub.Game().levelAttemptsWithNoAds;
    ASSERT_TRUE(hub.Tap("Canvas/MapView/LevelsMap/MapBgFirst/LevelItem1"));
    // The tap only starts the load, so the map is still there to report it. The scene itself
    // arrives some frames later.
    EXPECT_TRUE(map->Loading());
    EXPECT_EQ(hub.Game().levelAttemptsWithNoAds, attempts + 1);
    ASSERT_TRUE(hub.Run().WaitForScene("Scenes/Level"));
    EXPECT_EQ(hub.Game().selectedLevelId, 0);
}

// PLAY on the map always asks for an interstitial: with one ready the level waits for its
// end; with none the level opens at once.
TEST(HubMapTest, PlayFromTheMapWaitsForTheInterstitialWhenOneIsReady) {
    // Both runs must end in the level; they differ in what has to happen before it.
    for (const char* ready : {"always", "never"}) {
        SCOPED_TRACE(ready);
        AppOptions o;
        o.adsReady = ready;
        Hub hub({}, o);
        ASSERT_TRUE(hub.Open());
        ASSERT_NE(hub.OpenMap(), nullptr);
        ASSERT_TRUE(hub.Tap("Canvas/PlayButton"));
        if (std::string(ready) == "always") {
            ASSERT_TRUE(hub.Run().RunUntil([] { return SceneManager::Find("HouseAdCard"); }));
            // Two seconds on the game clock, long enough to show that the level does not open by
            // itself behind the advertisement.
            hub.Run().Frames(120);
            EXPECT_TRUE(hub.Run().InScene("Scenes/MapScene"));  // held while it shows
            Object* close = nullptr;
            // The tap is part of the condition and is tried again until it succeeds, since the
            // close control may not exist or accept a tap at first. The first success ends the
            // wait, so it is pressed once.
            ASSERT_TRUE(hub.Run().RunUntil([&] {
                close = SceneManager::Find("HouseAdCard/Background/CloseButton");
                return close && UiSystem::Tap(close);
            }));
        }
        EXPECT_TRUE(hub.Run().WaitForScene("Scenes/Level"));
    }
}

// Each weapon is tried one unit short of its price and then at exactly the price: 249 and 250
// coins for LR-100, 59 and 60 gems for PX-5. The currency that is not asked for is given in plenty
// on the failing runs, so it must not be used instead.
TEST(HubWeaponsTest, APurchaseWithTooLittleMoneyChangesNothing) {
    struct Case {
        const char* weapon;
        int tile;
        int coins, gems;
        bool bought;
        int coinsAfter, gemsAfter;
    } cases[] = {
        {"LR-100", 2, 249, 100, false, 249, 100},
        {"LR-100", 2, 250, 0, true, 0, 0},       // exactly the price
        {"PX-5", 5, 5000, 59, false, 5000, 59},  // sold for gems: coins do not count
        {"PX-5", 5, 5000, 60, true, 5000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " with " + std::to_string(c.coins) + " coins, " +
                     std::to_string(c.gems) + " gems");
        Hub hub([&](KeyValueStore& s) {
            s.SetInt("availableCoins", c.coins);
            s.SetInt("availableGems", c.gems);
            // Without these marks the coins in most cases would be enough to start a guided step,
            // which opens a tab of its own.
            s.SetString("hasCompletedUpgradeTutorial", "completed");
            s.SetString("hasCompletedWeaponsTutorial", "completed");
        });
        ASSERT_TRUE(hub.Open());
        ASSERT_TRUE(hub.OpenTab("WEAPONS", "Canvas/MainMenuTab/WeaponsButton"));
        Object* tile = Tile(kWeapons, c.tile);
        ASSERT_NE(tile, nullptr);
        Object* buy = tile->FindChild("NotPurchased/BuyButton");
        ASSERT_NE(buy, nullptr);
        // The gem picture on the buy control marks a weapon sold for gems, here PX-5 and not
        // LR-100.
        EXPECT_EQ(ShownIn(tile, "NotPurchased/BuyButton/GemImage"),
                  std::string(c.weapon) == "PX-5");
        // Off screen at the list's far end: focusing it scrolls it into view.
        UiFocus::Set(buy);
        std::string why;
        ASSERT_TRUE(UiSystem::Tap(buy, &why)) << why;
        EXPECT_EQ(hub.Game().availableCoins(), c.coinsAfter);
        EXPECT_EQ(hub.Game().availableGems(), c.gemsAfter);
        EXPECT_EQ(hub.Game().equippedWeapon(), c.bought ? c.weapon : "PR-9000");
        // The starting weapon PR-9000 is always owned, so the count is 1 without a purchase and 2
        // with one.
        EXPECT_EQ(hub.Game().purchasedWeapons().size(), c.bought ? 2u : 1u);
        EXPECT_EQ(ShownIn(tile, "Equipped"), c.bought);
        // Buying also equips: the first tile, PR-9000, stays purchased but gives up its equipped
        // state.
        EXPECT_EQ(ShownIn(Tile(kWeapons, 1), "PurchasedNotEquipped"), c.bought);
        if (c.bought) EXPECT_EQ(hub.Controller()->weaponNameText->text, c.weapon);
    }
}

// Prices grow by 1.45 for each level and are rounded down: level 3 costs 100 x 1.45 x 1.45 =
// 210.25, shown as 210, and level 4 costs 304.86, shown as 304.
TEST(HubUpgradesTest, PricesPipsAndControlsFollowTheStoredLevels) {
    Hub hub([](KeyValueStore& s) {
        s.SetInt("purchasedWeaponDamageLevel_PR-9000", 1);
        s.SetInt("purchasedWeaponFireRateLevel_PR-9000", 3);
        s.SetInt("purchasedWeaponBulletSpeedLevel_PR-9000", 5);
        s.SetInt("purchasedWeaponAccuracyLevel_PR-9000", 4);
        s.SetInt("availableCoins", 209);
        s.SetString("hasCompletedUpgradeTutorial", "completed");
    });
    ASSERT_TRUE(hub.Open());
    ASSERT_TRUE(hub.OpenTab("UPGRADES", "Canvas/MainMenuTab/UpgradesButton"));
    AllInOneMenuController* c = hub.Controller();
    struct Row {
        const char* name;
        int level;
        const char* price;  // upgradePriceCoins 100 x 1.45^(level - 1), floored
        // Points at the controller's own list, so the second check reads the pips as they are
        // after the purchases.
        std::vector<Ref<Image>>* pips;
        Color color;
    };
    // Compares every row with its expected state. It runs before and after the purchases, so rows
    // that were not bought are checked for staying the same.
    auto check = [&](const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            SCOPED_TRACE(r.name);
            EXPECT_EQ(Hub::TextAt(kUpgrades + r.name + "Row/Price"), r.price);
            // At level 5 the upgrade control disappears, but the price text stays and reads 442.
            EXPECT_EQ(Hub::Shown(kUpgrades + r.name + "Row/UpgradeButton"), r.level < 5);
            ASSERT_EQ(r.pips->size(), 5u);
            for (int i = 0; i < 5; ++i) {
                // The first pips, as many as the level, have the row's colour and the rest share
                // one grey: level 3 gives three coloured and two grey.
                Color want =
                    i < r.level ? r.color : Color{66 / 255.0f, 76 / 255.0f, 98 / 255.0f, 1};
                EXPECT_EQ((*r.pips)[i]->color.r, want.r) << "pip " << i;
                EXPECT_EQ((*r.pips)[i]->color.g, want.g) << "pip " << i;
                EXPECT_EQ((*r.pips)[i]->color.b, want.b) << "pip " << i;
            }
        }
    };
    const Color damage{252 / 255.0f, 52 / 255.0f, 47 / 255.0f, 1},
        fire{174 / 255.0f, 48 / 255.0f, 252 / 255.0f, 1},
        speed{252 / 255.0f, 182 / 255.0f, 49 / 255.0f, 1},
        accuracy{48 / 255.0f, 200 / 255.0f, 61 / 255.0f, 1};
    check({{"Damage", 1, "100", &c->damageProgressElements, damage},
           {"FireRate", 3, "210", &c->fireRateProgressElements, fire},
           {"BulletSpeed", 5, "442", &c->bulletSpeedProgressElements, speed},
           {"Accuracy", 4, "304", &c->accuracyProgressElements, accuracy}});

    // 209 coins: the fire-rate step (210) is refused and nothing changes.
    ASSERT_TRUE(hub.Tap(kUpgrades + "FireRateRow/UpgradeButton"));
    EXPECT_EQ(hub.Game().availableCoins(), 209);
    EXPECT_EQ(hub.Game().GetPurchasedWeaponFireRateLevel("PR-9000"), 3);
    // With one coin more it is bought; accuracy then goes to 5 and loses its control.
    hub.Game().availableCoins(210 + 304);
    ASSERT_TRUE(hub.Tap(kUpgrades + "FireRateRow/UpgradeButton"));
    // The fire-rate step has already taken 210 of the 514 coins, so exactly the 304 for accuracy
    // are left.
    ASSERT_TRUE(hub.Tap(kUpgrades + "AccuracyRow/UpgradeButton"));
    EXPECT_EQ(hub.Game().availableCoins(), 0);
    EXPECT_EQ(hub.Game().GetPurchasedWeaponFireRateLevel("PR-9000"), 4);
    EXPECT_EQ(hub.Game().GetPurchasedWeaponAccuracyLevel("PR-9000"), 5);
    check({{"Damage", 1, "100", &c->damageProgressElements, damage},
           {"FireRate", 4, "304", &c->fireRateProgressElements, fire},
           {"BulletSpeed", 5, "442", &c->bulletSpeedProgressElements, speed},
           {"Accuracy", 5, "442", &c->accuracyProgressElements, accuracy}});
}

TEST(HubGuidedStepTest, TheUpgradesStepStartsOnlyWithMoreCoinsThanTheFirstDamageUpgrade) {
    // The first damage upgrade costs 100. Having exactly that much does not start the step; one
    // coin more does.
    for (int coins : {100, 101}) {
        SCOPED_TRACE(std::to_string(coins) + " coins");
        Hub hub([&](KeyValueStore& s) {
            s.SetInt("availableCoins", coins);
            s.SetString("MainPageTabName", "WEAPONS");
        });
        ASSERT_TRUE(hub.Open());
        const bool step = coins > 100;
        EXPECT_EQ(hub.Controller()->showingUpgradeTutorial, step);
        EXPECT_EQ(Hub::Shown("Canvas/TutorialFinger"), step);
        // Without the step the stored tab opens once; with it the stored tab is kept.
        EXPECT_EQ(hub.Controller()->OpenTab(), step ? "UPGRADES" : "WEAPONS");
        // Opening the stored tab uses it up and the stored name falls back to the lobby. When the
        // step takes over the opening, WEAPONS stays stored for a later visit.
        EXPECT_EQ(hub.Game().GetLoadMainTabName(), step ? "WEAPONS" : "MAIN_MENU");
        if (!step) continue;
        // The upgrade moves the finger to the back control; the lobby, to PLAY.
        ASSERT_TRUE(hub.Tap(kUpgrades + "DamageRow/UpgradeButton"));
        EXPECT_TRUE(hub.Controller()->showingUpgradeTutorialPart2);
        // The finger's target is recognised by its anchor: y is 1 when it points at the back
        // control, and x is 1 once it points at PLAY.
        EXPECT_EQ(hub.Controller()->tutorialFingerHandle->anchorMin.y, 1.0f);
        ASSERT_TRUE(hub.Tap("Canvas/BackButton"));
        EXPECT_TRUE(Hub::Shown("Canvas/TutorialFinger"));
        EXPECT_EQ(hub.Controller()->tutorialFingerHandle->anchorMin.x, 1.0f);
    }
}

TEST(HubNavigationTest, ScreensNotInTheBuildLeaveTheHubAsItIsAndEscapeClosesATab) {
    Hub hub;
    ASSERT_TRUE(hub.Open());
    // Applies only where the stats scene is not registered. The load then cannot happen, and the
    // hub has to stay usable with no loading display left over.
    if (!SceneManager::IsRegistered("Scenes/Stats")) {
        ASSERT_TRUE(hub.Tap("Canvas/MainMenuTab/BottomMenu/StatsButton"));
        hub.Run().Frames(3);
        EXPECT_FALSE(hub.Controller()->Loading());
        EXPECT_TRUE(Hub::Shown("Canvas/MainMenuTab/BottomMenu"));
    }
    ASSERT_TRUE(hub.Tap("Canvas/MainMenuTab/WeaponsButton"));
    EXPECT_EQ(hub.Controller()->OpenTab(), "WEAPONS");
    EXPECT_TRUE(Hub::Shown("Canvas/BackButton"));
    // Goes back through the focus system, not by tapping the back control, and the tab must close
    // without a frame in between.
    UiFocus::Back();
    EXPECT_EQ(hub.Controller()->OpenTab(), "MAIN_MENU");
    EXPECT_FALSE(Hub::Shown("Canvas/BackButton"));
    // Keys reach the lobby's controls and press them.
    ASSERT_TRUE(UiFocus::Next());
    Object* first = UiFocus::Current();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetComponent<Focusable>() != nullptr);
    // PLAY leaves for the map through the loading display.
    UiFocus::Set(SceneManager::Find("Canvas/MainMenuTab/PlayButton"));
    // Submitting presses whatever has the focus, so PLAY is reached here without a pointer.
    ASSERT_TRUE(UiFocus::Submit());
    EXPECT_TRUE(hub.Controller()->Loading());
    EXPECT_TRUE(Hub::Shown("Canvas/LoadingGroup"));
    ASSERT_TRUE(hub.Run().WaitForScene("Scenes/MapScene"));
}

// The order is the point of the test: the game boots with the backend up, loses it, tries to
// leave, is held, and moves on when the backend returns.
TEST(HubNavigationTest, LeavingWaitsAtTheConnectionGateWhileTheBackendIsDown) {
    TempDir backendDir;
    LocalBackend backend;
    BackendOptions bo;
    // The backend's database has a folder of its own, apart from the game's data folder.
    bo.dbPath = backendDir.File("backend-test.db");
    ASSERT_TRUE(backend.Start(bo));
    AppOptions o;
    o.backendUrl = backend.BaseUrl();
    {
        // The inner block closes the game before the backend is stopped below.
        Hub hub({}, o);
        ASSERT_TRUE(hub.Open());
        backend.SetDown(true);
        // The game notices the loss only some time after the backend goes down. A tap before that
        // would still find it connected and pass the gate.
        ASSERT_TRUE(
            hub.Run().RunUntil([] { return !Quorvex::Network::NetworkService::IsConnected; }));
        ASSERT_TRUE(hub.Tap("Canvas/MainMenuTab/PlayButton"));
        ASSERT_TRUE(hub.Run().RunUntil([] { return Hub::Shown("Canvas/NoConnectionError"); }));
        EXPECT_TRUE(Hub::Shown("Canvas/LoadingGroup"));
        // The lobby's menu is hidden while the gate holds, so nothing else can be started from it.
        EXPECT_FALSE(Hub::Shown("Canvas/MainMenuTab/BottomMenu"));
        hub.Run().Frames(300);  // five seconds on the game clock: still held
        EXPECT_TRUE(hub.Run().InScene("Scenes/MainMenu"));
        // No second tap follows: the departure that was held has to continue by itself once the
        // connection is back.
        backend.SetDown(false);
        ASSERT_TRUE(hub.Run().WaitForScene("Scenes/MapScene"));
    }
    backend.Stop();
}

TEST(HubGuidedStepTest, TheOpeningOffersAtMostOneStepAndEachAdvancesOnItsAction) {
    struct Case {
        const char* name;
        std::function<void(KeyValueStore&)> prepare;
        bool weaponsNow;  // a level of this run offered a new weapon
        const char* tab;
        bool finger;
    };
    // The two weapons cases have the same store and differ only in the flag of the run, which
    // alone decides whether the step appears. Their 251 coins are one more than LR-100 costs, and
    // the upgrade step is marked as done so that it cannot take the opening first. The planet
    // cases have a finished planet: the Lava Planet brings the step with the finger, while the
    // Frozen Planet, with the general step already done, only opens the tab.
    const Case cases[] = {
        {"weapons",
         [](KeyValueStore& s) {
             s.SetInt("availableCoins", 251);
             s.SetString("hasCompletedUpgradeTutorial", "completed");
         },
         true, "WEAPONS", true},
        {"weapons not offered this run",
         [](KeyValueStore& s) {
             s.SetInt("availableCoins", 251);
             s.SetString("hasCompletedUpgradeTutorial", "completed");
         },
         false, "MAIN_MENU", false},
        {"planets",
         [](KeyValueStore& s) {
             s.SetInt("completedLevelsForPlanet_Lava Planet", 12);
             s.SetInt("selectedPlanetId", 2);
         },
         false, "PLANETS", true},
        {"new planet",
         [](KeyValueStore& s) {
             s.SetInt("completedLevelsForPlanet_Frozen Planet", 12);
             s.SetInt("selectedPlanetId", 1);
             s.SetString("hasCompletedPlanetTutorial", "completed");
         },
         false, "PLANETS", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hub hub(c.prepare);
        ASSERT_TRUE(hub.Open());
        if (c.weaponsNow) {
            // The flag lives for the run: set it as a completed level does, then come back.
            hub.Game().showWeaponsTutorialNow = true;
            SceneManager::LoadSceneAsync("Scenes/MainMenu");
            // While the scene changes there may be no controller, or still the old one, so the
            // wait asks for a controller that is already showing the step.
            ASSERT_TRUE(hub.Run().RunUntil(
                [&] { return hub.Controller() && hub.Controller()->showingWeaponsTutorial; }, 600));
        }
        // Fetched only now, because the reload above replaces the controller.
        AllInOneMenuController* m = hub.Controller();
        EXPECT_EQ(m->OpenTab(), c.tab);
        EXPECT_EQ(Hub::Shown("Canvas/TutorialFinger"), c.finger);
        if (std::string(c.name) == "weapons") {
            EXPECT_EQ(hub.Game().GetCompletedWeaponsTutorial(), true);  // stored when offered
            // Opening another tab keeps the finger; a purchase moves it on to the back control.
            UiFocus::Set(Tile(kWeapons, 2)->FindChild("NotPurchased/BuyButton"));
            ASSERT_TRUE(UiFocus::Submit());
            EXPECT_TRUE(m->showingWeaponsTutorialPart2);
            EXPECT_EQ(hub.Game().equippedWeapon(), "LR-100");
            EXPECT_TRUE(Hub::Shown("Canvas/TutorialFinger"));
        }
        if (std::string(c.name) == "planets") {
            // The last planet: selecting one (here the first) moves the step on.
            std::string why;
            // The save has the last planet selected, so the first tile offers its select control.
            ASSERT_TRUE(UiSystem::Tap(
                Tile(kTiles, 1)->FindChild("PurchasedNotSelected/SelectButton"), &why))
                << why;
            EXPECT_TRUE(m->showingPlanetsTutorialPart2);
            EXPECT_EQ(hub.Game().selectedPlanetLevelCollection.worldName, "Green Planet");
            // In part two any screen but the lobby hides the finger.
            m->OnMainMenuButtonClicked("WEAPONS");
            EXPECT_FALSE(Hub::Shown("Canvas/TutorialFinger"));
        }
    }
}
