/*
 * Checks how GameController keeps player state in a key-value store. The fixture supplies the
 * controller as game_, the store behind it as store_, and Restart to read saved state back. Tests
 * mostly change state through the controller and then look at the store, or write to the store
 * directly to tell stored values from cached ones. Many accessors share one name for reading and
 * writing: without an argument they read, with one they set.
 */
#include "support/GameStateFixture.h"

class GameStateTest : public GameStateFixture {};

TEST_F(GameStateTest, FreshInstallReadsTheStartingState) {
    GameController& g = *game_;
    EXPECT_EQ(g.availableCoins(), 10);
    EXPECT_EQ(g.availableGems(), 1);
    EXPECT_EQ(g.equippedWeapon(), "PR-9000");
    EXPECT_EQ(g.purchasedWeapons(), (std::vector<std::string>{"PR-9000"}));
    // The overall weapon level and the four upgrade levels share one signature, so a single loop
    // can check that all of them start at 1.
    for (auto get :
         {&GameController::GetPurchasedWeaponLevel, &GameController::GetPurchasedWeaponDamageLevel,
          &GameController::GetPurchasedWeaponFireRateLevel,
          &GameController::GetPurchasedWeaponBulletSpeedLevel,
          &GameController::GetPurchasedWeaponAccuracyLevel})
        EXPECT_EQ((g.*get)("PR-9000"), 1);
    EXPECT_EQ(g.purchasedHelmets(), (std::vector<std::string>{"Headband", "None"}));
    EXPECT_EQ(g.purchasedArmor(), (std::vector<std::string>{"UberSoldier"}));
    EXPECT_EQ(g.purchasedFaces(), (std::vector<std::string>{"HeadScar"}));
    EXPECT_EQ(g.purchasedHair(), (std::vector<std::string>{"CoolBoy"}));
    EXPECT_EQ(g.purchasedEyes(), (std::vector<std::string>{"Male"}));
    EXPECT_EQ(g.purchasedPlanets(), (std::vector<std::string>{"Green Planet"}));
    EXPECT_EQ((std::vector<std::string>{g.currentClothes(), g.currentFace(), g.currentHair(),
                                        g.currentHelmet(), g.currentEyes()}),
              (std::vector<std::string>{"UberSoldier", "HeadScar", "CoolBoy", "Headband", "Male"}));
    EXPECT_EQ(store_->GetInt("selectedPlanetId", 0), 0);
    EXPECT_FALSE(g.GetCompletedTutorial());
    EXPECT_FALSE(g.GetCompletedMapTutorial());
    EXPECT_FALSE(g.GetCompletedIOSRequest());
    EXPECT_FALSE(g.GetCompletedUpgradeTutorial());
    EXPECT_FALSE(g.GetCompletedWeaponsTutorial());
    EXPECT_FALSE(g.GetCompletedPlanetTutorial());
    EXPECT_EQ(g.GetLoadMainTabName(), "MAIN_MENU");
    // The starting looks lists above hold six entries in total (2 + 1 + 1 + 1 + 1), so this count
    // is not simply their sum.
    EXPECT_EQ(g.GetTotalLooksItemsPurchased(), 3);
    EXPECT_EQ(g.aliensKilled(), 0);
}

// A looks item's type reaches the slot of its own keys: what is set by type reads back
// through the slot's named methods, and no other slot changes.
TEST_F(GameStateTest, LooksByItemTypeUseTheSlotOfThatType) {
    using ItemType = LooksItemParameters::ItemType;
    GameController& g = *game_;
    // The member pointer types pick the reading overload of names such as currentHair, which also
    // has a setter. A new item type needs its own row here to be covered.
    struct Case {
        ItemType type;
        std::string (GameController::*current)() const;
        std::vector<std::string> (GameController::*purchased)() const;
    } cases[] = {
        {ItemType::helmet, &GameController::currentHelmet, &GameController::purchasedHelmets},
        {ItemType::armor, &GameController::currentClothes, &GameController::purchasedArmor},
        {ItemType::head, &GameController::currentFace, &GameController::purchasedFaces},
        {ItemType::hair, &GameController::currentHair, &GameController::purchasedHair},
        {ItemType::eye, &GameController::currentEyes, &GameController::purchasedEyes},
    };
    for (const Case& c : cases) {
        // The name is built from the type's number, so two types sharing a slot would leave a
        // visibly wrong name in the second loop.
        const std::string name = "Item" + std::to_string(static_cast<int>(c.type));
        g.SetCurrentLooks(c.type, name);
        g.AddPurchasedLooks(c.type, name);
        EXPECT_EQ((g.*c.current)(), name);
        EXPECT_EQ(g.CurrentLooks(c.type), name);
        // A purchase is appended behind the starting entries, so the newest item is the last one.
        EXPECT_EQ((g.*c.purchased)().back(), name);
        EXPECT_EQ(g.PurchasedLooks(c.type), (g.*c.purchased)());
    }
    // Each slot kept its own item: none was written over by another type.
    for (const Case& c : cases)
        EXPECT_EQ((g.*c.current)(), "Item" + std::to_string(static_cast<int>(c.type)));
}

TEST_F(GameStateTest, ListsUseCountAndIndexedEntriesAndIgnoreLeftovers) {
    game_->AddItemToPurchasedWeapons("LR-100");
    EXPECT_EQ(store_->GetInt("purchasedWeaponsCount", -1), 2);
    EXPECT_EQ(store_->GetString("purchasedWeapons0", ""), "PR-9000");
    EXPECT_EQ(store_->GetString("purchasedWeapons1", ""), "LR-100");

    game_->AddItemToPurchasedHelmets("Headband");  // owned already: stored twice
    EXPECT_EQ(game_->purchasedHelmets(),
              (std::vector<std::string>{"Headband", "None", "Headband"}));

    // Shortening a list rewrites the count and the entries in use but does not erase the rest. The
    // count alone decides how far a read goes.
    game_->SetListToStore("purchasedHelmets", {"None"});
    EXPECT_EQ(store_->GetString("purchasedHelmets2", ""), "Headband");  // left in the store
    EXPECT_EQ(game_->purchasedHelmets(), (std::vector<std::string>{"None"}));

    // A Count beyond the stored entries reads defaults for the missing ones.
    store_->SetInt("purchasedHelmetsCount", 4);
    // Entry 0 is the "None" just written, entries 1 and 2 are left from the longer list, and entry
    // 3 was never stored, so it reads as the default "None". Raising the count therefore brings
    // old entries back.
    EXPECT_EQ(game_->purchasedHelmets(),
              (std::vector<std::string>{"None", "None", "Headband", "None"}));
}

TEST_F(GameStateTest, SavedValuesSurviveARestart) {
    game_->availableCoins(250);
    game_->AddItemToPurchasedPlanets("Frozen Planet");
    game_->SetCompletedPlanetTutorial();
    game_->currentHair("Mohawk");  // not flushed by itself: reaches storage with the next save
    Restart();
    EXPECT_EQ(game_->availableCoins(), 250);
    EXPECT_EQ(game_->purchasedPlanets(),
              (std::vector<std::string>{"Green Planet", "Frozen Planet"}));
    EXPECT_TRUE(game_->GetCompletedPlanetTutorial());
    // Only SetCompletedPlanetTutorial was called, yet the question about the selected planet's
    // tutorial is answered with yes too.
    EXPECT_TRUE(game_->GetCompletedSelectedPlanetTutorial());
    EXPECT_EQ(game_->currentHair(), "Mohawk");
}

TEST_F(GameStateTest, CachedTutorialFlagIsReadOnceAndSetThroughTheController) {
    // This first read fills the cache. Without it, the direct write to the store below would be
    // picked up and the next check would fail.
    EXPECT_FALSE(game_->GetCompletedWeaponsTutorial());
    store_->SetString("hasCompletedWeaponsTutorial", "completed");  // behind the cache's back
    EXPECT_FALSE(game_->GetCompletedWeaponsTutorial());
    game_->showWeaponsTutorialNow = true;
    // Updates the cached answer and also takes back the pending request to show the tutorial.
    game_->SetCompletedWeaponsTutorial();
    EXPECT_TRUE(game_->GetCompletedWeaponsTutorial());
    EXPECT_FALSE(game_->showWeaponsTutorialNow);
}

TEST_F(GameStateTest, PlanetTutorialAndUnlockQuestionsFollowTheSelectedPlanet) {
    EXPECT_FALSE(game_->ShouldShowPlanetTutorial());
    EXPECT_FALSE(game_->ShouldShowUnlockedNewPlanet());
    // The planet's first 14 completed levels turn both answers to yes. Completing the selected
    // planet's tutorial then silences the unlock announcement, although the level count is
    // unchanged.
    game_->SetCompletedLevelsForPlanet("Green Planet", 14);
    EXPECT_TRUE(game_->ShouldShowPlanetTutorial());
    EXPECT_TRUE(game_->ShouldShowUnlockedNewPlanet());
    game_->CompletedSelectedPlanetTutorial();
    EXPECT_FALSE(game_->ShouldShowUnlockedNewPlanet());

    // The last planet announces nothing even when finished.
    store_->SetInt("selectedPlanetId", 2);
    // The planet id was written straight to the store, so the matching level collection has to be
    // set by hand to keep the two in step.
    game_->selectedPlanetLevelCollection =
        game_->planetsCollection.PlanetParameters[2].levelsCollection;
    game_->SetCompletedLevelsForPlanet("Lava Planet", 5);
    EXPECT_FALSE(game_->ShouldShowUnlockedNewPlanet());
    // The total adds up the planets whatever is selected: 14 on the first plus 5 on the last.
    EXPECT_EQ(game_->GetAllCompletedLevels(), 19);
}

TEST_F(GameStateTest, DistanceFactorIsDrawnOnceWithinRangeAndKept) {
    // The first request draws the factor, at most 10 percent either side of 1, and stores it.
    float first = game_->RandomDistanceAdjustmentNumber("Green Planet", 3);
    EXPECT_GE(first, 0.9f);
    EXPECT_LE(first, 1.1f);
    // The key joins a fixed prefix, the planet name and the level with no separator, so each pair
    // has its own stored value. Later calls return that value, which is why exact float equality
    // holds.
    EXPECT_EQ(store_->GetFloat("RandomDistanceAdjustmentNumberGreen Planet3", 0.0f), first);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(game_->RandomDistanceAdjustmentNumber("Green Planet", 3), first);
}
