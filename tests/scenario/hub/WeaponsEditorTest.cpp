/*
 * Drives the weapons editor scene through its controller's click handlers and compares the texts,
 * visible groups, coins and stored levels that result. The fixture loads the shipped records into
 * both the global content and the game, and swaps in a recording notification service. A test
 * first prepares coins, XP or weapon levels, then calls Open(), then clicks. Handlers are called
 * directly, so a test can also invoke one whose button group is hidden.
 */
#include "content/ContentRecords.h"
#include "content/classic/ClassicScenes.h"
#include "core/RecordsLoader.h"
#include "hub/WeaponsEditor.h"
#include "monetisation/NotificationsController.h"
#include "platform/notifications/RecordingNotificationService.h"
#include "platform/ui/Text.h"
#include "support/GameStateFixture.h"

// The classic weapons editor on the shipped weapons: one overall level per weapon, 1 to 10.
namespace {
class WeaponsEditorTest : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        // Prices, unlock levels and damage come from the shipped data, so a change there can alter
        // the literal numbers expected below. A failed load ends SetUp here, and the test body is
        // then skipped.
        RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
        ASSERT_TRUE(r.ok) << r.error;
        ContentRecords::Set(r.records);
        game_->weaponsCollection = r.records.weapons;
        game_->SetEnabled(false);  // its start-up would reach for the network
        LocalNotificationService::SetMain(&notifications_);
        NotificationsController::StartNewRun();
    }
    void TearDown() override {
        // The recorder is a member of this fixture and dies with it, so the global pointer to it
        // is cleared first.
        LocalNotificationService::SetMain(nullptr);
        GameStateFixture::TearDown();
    }
    WeaponsController* Open() {
        // The builder has to be registered under the name before the scene can be loaded by that
        // name. The controller is looked up after two frames and belongs to the scene; editor_
        // only points to it.
        SceneManager::Register("Scenes/WeaponsEditor", BuildWeaponsEditorScene);
        SceneManager::LoadSceneNow("Scenes/WeaponsEditor");
        Frames(2);
        editor_ = SceneManager::Find("WeaponsController")->GetComponent<WeaponsController>();
        return editor_;
    }
    void SetUserLevel(int level) {
        int xp = 0;
        // Sums the XP of the levels below the target: level 3 takes the amounts for levels 1 and
        // 2, and level 1 leaves the total at 0.
        for (int l = 1; l < level; ++l) xp += game_->XpRequiredAtUserLevel(l);
        game_->userXP(xp);
    }
    // The one action group shown under the details ("" when none or several).
    std::string ShownGroup() {
        std::string shown;
        int count = 0;
        // Counting instead of stopping at the first hit makes two groups shown together fail a
        // test. ActiveSelf looks at the group's own switch, whatever the state of its parents.
        for (const char* g : {"BuyGroup", "EquipGroup", "UpgradeGroup", "ConfirmUpgradeGroup",
                              "MaxLevelGroup", "LockedItemGroup"})
            if (SceneManager::Find(std::string("Canvas/Details/") + g)->ActiveSelf()) {
                shown = g;
                ++count;
            }
        return count == 1 ? shown : "";
    }
    std::string TextAt(const std::string& path) {
        Object* o = SceneManager::Find(path);
        // A wrong path becomes a readable string mismatch instead of a crash. An object that does
        // exist must carry a Text.
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    bool Active(const std::string& path) {
        Object* o = SceneManager::Find(path);
        // A missing object counts as inactive, so a false result alone does not show that the path
        // exists.
        return o && o->ActiveInHierarchy();
    }

    RecordingNotificationService notifications_;
    WeaponsController* editor_ = nullptr;
};
}  // namespace

TEST_F(WeaponsEditorTest, TheOverallLevelUpgradesOneStepAtATimeUpToTen) {
    game_->availableCoins(10000);
    game_->SetPurchasedWeaponLevel("PR-9000", 8);
    Open();
    EXPECT_EQ(editor_->selectedWeapon, "PR-9000");
    EXPECT_EQ(TextAt("Canvas/Details/ItemName"), "PR-9000 (Level 8)");
    EXPECT_EQ(ShownGroup(), "UpgradeGroup");
    EXPECT_EQ(TextAt("Canvas/WeaponsSlots/PR-9000/Slot_Item/Text_Weapon_Lv"), "Lv. 8");

    int coins = 10000;
    // The steps cost 205 (100 + 7 * 15) and 220 (100 + 8 * 15), which leaves 9575 of the 10000
    // coins.
    for (int level : {8, 9}) {
        SCOPED_TRACE("from level " + std::to_string(level));
        editor_->OnUpgradeButtonClicked();
        EXPECT_EQ(ShownGroup(), "ConfirmUpgradeGroup");
        // 100 coins at level 1, 15% more a level, rounded down.
        const int price = static_cast<int>(100 + (level - 1) * 0.15 * 100);
        EXPECT_EQ(WeaponsController::UpgradePrice(100, level), price);
        EXPECT_EQ(TextAt("Canvas/Details/ConfirmUpgradeGroup/Confirm Upgrade text"),
                  "Confirm upgrade to level " + std::to_string(level + 1) + " for " +
                      std::to_string(price) + " coins");
        const int now = game_->GetWeaponDamage("PR-9000", level);
        const int next = game_->GetWeaponDamage("PR-9000", level + 1);
        // While the confirmation is open, the damage row already previews the next level, with the
        // gain in brackets. Accuracy shows no gain, and confirming hides the damage gain again.
        EXPECT_EQ(TextAt("Canvas/Details/Damage/Value"), std::to_string(next));
        EXPECT_EQ(TextAt("Canvas/Details/Damage/Upgrade_Info"),
                  "(+" + std::to_string(next - now) + ")");
        EXPECT_FALSE(Active("Canvas/Details/Accuracy/Upgrade_Info"));
        editor_->OnConfirmUpgradeButtonClicked();
        coins -= price;
        EXPECT_EQ(game_->GetPurchasedWeaponLevel("PR-9000"), level + 1);
        EXPECT_EQ(game_->availableCoins(), coins);
        EXPECT_FALSE(Active("Canvas/Details/Damage/Upgrade_Info"));
    }
    // Level 10 is the top: the max-level group, and nothing more is bought.
    EXPECT_EQ(ShownGroup(), "MaxLevelGroup");
    EXPECT_EQ(TextAt("Canvas/Details/ItemName"), "PR-9000 (Level 10)");
    editor_->OnUpgradeButtonClicked();
    EXPECT_EQ(ShownGroup(), "MaxLevelGroup");
    // Confirming without an open confirmation checks that the handler itself keeps the limit, not
    // just the hidden button.
    editor_->OnConfirmUpgradeButtonClicked();
    EXPECT_EQ(game_->GetPurchasedWeaponLevel("PR-9000"), 10);
    EXPECT_EQ(game_->availableCoins(), coins);
}

TEST_F(WeaponsEditorTest, TooFewCoinsShowsTheMessageAndBuysNothing) {
    game_->availableCoins(100);
    game_->SetPurchasedWeaponLevel("PR-9000", 3);  // 130 coins to level 4
    Open();
    editor_->OnUpgradeButtonClicked();
    // The price is 30 coins more than the player has, so the popup takes the hero card's place and
    // neither coins nor level change. Closing it brings the card back.
    editor_->OnConfirmUpgradeButtonClicked();
    EXPECT_TRUE(Active("Canvas/PurchasePopup"));
    EXPECT_EQ(TextAt("Canvas/PurchasePopup/Box/Title"), "Not enough coins");
    EXPECT_FALSE(Active("Canvas/HeroCard"));
    EXPECT_EQ(game_->GetPurchasedWeaponLevel("PR-9000"), 3);
    EXPECT_EQ(game_->availableCoins(), 100);
    editor_->ClosePurchasePopup();
    EXPECT_FALSE(Active("Canvas/PurchasePopup"));
    EXPECT_TRUE(Active("Canvas/HeroCard"));
}

TEST_F(WeaponsEditorTest, LockedWeaponsWaitForTheirLevelAndUnlockedOnesAreBoughtAndEquipped) {
    game_->availableCoins(300);
    SetUserLevel(2);
    Open();
    editor_->OnWeaponSlotClick("SG-12");  // unlocks at level 4
    EXPECT_EQ(ShownGroup(), "LockedItemGroup");
    EXPECT_EQ(TextAt("Canvas/Details/LockedItemGroup/Locked_text"), "Reach level 4 to unlock.");
    EXPECT_EQ(TextAt("Canvas/WeaponsSlots/SG-12/Slot_Item/Text_Lv"), "Lv. 4");
    EXPECT_TRUE(Active("Canvas/WeaponsSlots/SG-12/Slot_Item/Icon_Lock"));
    // The buy group is hidden here, yet the handler is called anyway: the level lock has to hold
    // inside it too.
    editor_->OnBuyButtonClicked();
    EXPECT_EQ(game_->availableCoins(), 300);

    editor_->OnWeaponSlotClick("PX-5");  // a gem weapon, locked too
    EXPECT_EQ(ShownGroup(), "LockedItemGroup");

    editor_->OnWeaponSlotClick("LR-100");
    EXPECT_EQ(ShownGroup(), "BuyGroup");
    EXPECT_EQ(TextAt("Canvas/Details/BuyGroup/Buy text"), "Buy LR-100 for 250 coins?");
    EXPECT_EQ(TextAt("Canvas/WeaponsSlots/LR-100/Slot_Item/Text_Price"), "250");
    // Buying takes 250 of the 300 coins, equips the weapon at once and starts it at level 1, so
    // the upgrade group follows without a separate equip step.
    editor_->OnBuyButtonClicked();
    Frames(1);
    EXPECT_EQ(game_->availableCoins(), 50);
    EXPECT_EQ(game_->equippedWeapon(), "LR-100");
    EXPECT_EQ(ShownGroup(), "UpgradeGroup");
    EXPECT_EQ(TextAt("Canvas/Details/ItemName"), "LR-100 (Level 1)");
    EXPECT_TRUE(Active("Canvas/WeaponsSlots/LR-100/Slot_Item/SelectedCheck"));
    EXPECT_FALSE(Active("Canvas/WeaponsSlots/PR-9000/Slot_Item/SelectedCheck"));
    // front() needs a non-empty list, hence the assertion. Only the first recorded call is pinned;
    // others may follow it.
    ASSERT_FALSE(notifications_.calls.empty());
    EXPECT_EQ(notifications_.calls.front(), "cancel_all");

    // An owned weapon that is not equipped offers equipping; revert goes back.
    editor_->OnWeaponSlotClick("PR-9000");
    EXPECT_EQ(ShownGroup(), "EquipGroup");
    // A slot click changes only the selection, so LR-100 is still equipped and is what revert
    // returns to. EquipWeapon then makes the selection the equipped weapon.
    editor_->RevertWeaponSelection();
    EXPECT_EQ(editor_->selectedWeapon, "LR-100");
    editor_->OnWeaponSlotClick("PR-9000");
    editor_->EquipWeapon();
    EXPECT_EQ(game_->equippedWeapon(), "PR-9000");
}
