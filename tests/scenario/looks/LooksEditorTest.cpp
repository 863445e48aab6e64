/*
 * Drives the looks editor through its controller and slots, and checks the widgets, the preview
 * figure and the game state after each step. A test first sets coins, gems and level on the game
 * state, then calls Open, which builds the scene and fills editor_. The other helpers read through
 * editor_ or look objects up in the active scene, so they work only after Open. Taps are made by
 * calling the click handlers directly, which also lets a test press a button that is hidden.
 */
#include "content/ContentRecords.h"
#include "content/looks/LooksEditorScene.h"
#include "looks/LooksEditorSlot.h"
#include "looks/LooksEditorUpdatedController.h"
#include "looks/LooksGridScroll.h"
#include "monetisation/NotificationsController.h"
#include "platform/notifications/RecordingNotificationService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenario/looks/LooksFixture.h"

// The looks editor ("Scenes/LooksNEW") built as the game builds it, on the shipped catalogue.
namespace {
class LooksEditorTest : public LooksFixture {
  protected:
    // The base SetUp has to come first because it loads records_, which is then published for the
    // scene builder. The recording service takes the place of the main notification service, so a
    // test can read back what a purchase scheduled.
    void SetUp() override {
        LooksFixture::SetUp();
        ContentRecords::Set(records_);
        LocalNotificationService::SetMain(&notifications_);
        NotificationsController::StartNewRun();
    }
    // notifications_ is a member of this fixture, so the global pointer to it is cleared before
    // the object goes away.
    void TearDown() override {
        LocalNotificationService::SetMain(nullptr);
        LooksFixture::TearDown();
    }
    // May be called more than once in a test, as the purchase cases do. Each call loads the scene
    // again, so take slots from the new editor_ afterwards and keep none from before.
    LooksEditorUpdatedController* Open() {
        SceneManager::Register("Scenes/LooksNEW", BuildLooksEditorScene);
        SceneManager::LoadSceneNow("Scenes/LooksNEW");
        Frames(2);
        editor_ = SceneManager::Find("LooksEditorController")
                      ->GetComponent<LooksEditorUpdatedController>();
        return editor_;
    }
    // Searches the slots of every tab, including hidden ones, by the item's verboseName. An
    // unknown name is recorded with ADD_FAILURE, since the ASSERT macros cannot be used in a
    // function that returns a value.
    LooksEditorSlot* Slot(const std::string& name) {
        for (auto& ref : editor_->slots)
            if (ref.Get() && ref->looksItem.verboseName == name) return ref.Get();
        ADD_FAILURE() << "no slot " << name;
        return nullptr;
    }
    // A null reference counts as not shown, and so does an active widget under an inactive parent.
    // A selection mark in a slot of another tab is therefore reported as hidden.
    static bool Shown(const Ref<Object>& o) { return o.Get() && o->ActiveInHierarchy(); }
    // A wrong path gives "<missing>", so the comparison fails with a readable value.
    std::string TextAt(const char* path) {
        Object* o = SceneManager::Find(path);
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    std::string NameBelowHero() {
        return TextAt("Canvas/LooksEditorPanel/HeroCard/TextBelowPlayer");
    }
    Character& Preview() {
        return *SceneManager::Find("Canvas/LooksEditorPanel/HeroCard/Hero")
                    ->GetComponent<Character>();
    }
    bool PopupShown() { return editor_->confirmPurchasePopup->ActiveSelf(); }
    // Adds up the XP needed at each level below the wanted one: level 3 takes the needs of levels
    // 1 and 2, and level 1 takes 0. The final check proves the sum lands exactly on that level. It
    // is an ASSERT in a helper, so a failure leaves the helper but not the calling test.
    void SetUserLevel(int level) {
        int xp = 0;
        for (int l = 1; l < level; ++l) xp += game_->XpRequiredAtUserLevel(l);
        game_->userXP(xp);
        ASSERT_EQ(game_->userLevel(), level);
    }

    RecordingNotificationService notifications_;
    // Null until Open has run.
    LooksEditorUpdatedController* editor_ = nullptr;
};
}  // namespace

TEST_F(LooksEditorTest, OpensOnTheHelmetTabWithTheEquippedHelmetMarkedAndNamed) {
    game_->availableCoins(1234);
    game_->availableGems(56);
    SetUserLevel(3);
    Open();
    EXPECT_EQ(LooksEditorUpdatedController::activeTab, LooksItemParameters::helmet);
    EXPECT_TRUE(Shown(editor_->helmetBlackBGImage));
    EXPECT_FALSE(Shown(editor_->armorBlackBGImage));
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/CoinsText"), "1234");
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/GemsText"), "56");
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/PlayerLevelText"), "3");
    // There is one slot for each catalogue item, whatever its type. Changing tab switches slot
    // objects on and off, as the loop below checks.
    ASSERT_EQ(editor_->slots.size(), records_.looks.LooksItems.size());
    for (auto& ref : editor_->slots)
        EXPECT_EQ(ref->GetObject().ActiveSelf(), ref->looksItem.type == LooksItemParameters::helmet)
            << ref->looksItem.verboseName;
    EXPECT_TRUE(Shown(Slot("Headband")->itemSelected));
    EXPECT_FALSE(Shown(Slot("None")->itemSelected));
    EXPECT_EQ(NameBelowHero(), "Headband");
    EXPECT_EQ(Slot("Headband")->SlotBgImage->color, Slot("Headband")->looksEditorBgActive);
    EXPECT_EQ(Slot("None")->SlotBgImage->color, Slot("None")->looksEditorBgInactive);
    EXPECT_FALSE(Shown(editor_->buyButton));

    // Another tab: its own equipped item is announced and put on the preview.
    editor_->OnTabClick("hair");
    EXPECT_TRUE(Shown(editor_->hairBlackBGImage));
    EXPECT_FALSE(Shown(editor_->helmetBlackBGImage));
    EXPECT_EQ(NameBelowHero(), "CoolBoy");
    EXPECT_FALSE(Slot("Headband")->GetObject().ActiveSelf());
    EXPECT_TRUE(Slot("Blade")->GetObject().ActiveSelf());
}

TEST_F(LooksEditorTest, SlotsShowLockPriceAndTheirIcons) {
    // Level 3 is below both SpaceVisor (level 5) and Cyborg (level 4), so both start out locked.
    SetUserLevel(3);
    Open();
    // Locked at level 5: "LVL 5", faded icon; tapping previews it but offers nothing.
    LooksEditorSlot* visor = Slot("SpaceVisor");
    EXPECT_TRUE(Shown(visor->lockedItem));
    EXPECT_FALSE(Shown(visor->notPurchasedItem));
    EXPECT_EQ(visor->lockedItemText->text, "LVL 5");
    EXPECT_FLOAT_EQ(visor->icon->color.a, 0.3f);
    EXPECT_EQ(visor->icon->sprite, "kit/icons/helmet/spacevisor.svg");
    visor->OnSlotClick();
    EXPECT_EQ(NameBelowHero(), "SpaceVisor");
    EXPECT_EQ(Id(Preview().GetEquipment(EquipmentPart::Helmet)), "SpaceVisor");
    EXPECT_FALSE(Shown(editor_->buyButton));
    EXPECT_EQ(game_->currentHelmet(), "Headband");  // only previewed

    // For sale in coins and in gems.
    LooksEditorSlot* beret = Slot("Beret");
    EXPECT_TRUE(Shown(beret->notPurchasedItem));
    EXPECT_EQ(beret->notPurchasedItemPrice->text, "200");
    EXPECT_TRUE(Shown(beret->notPurchasedItemGoldIcon));
    EXPECT_FALSE(Shown(beret->notPurchasedItemGemIcon));
    editor_->OnTabClick("head");
    LooksEditorSlot* cyborg = Slot("Cyborg");  // 20 gems, level 4
    EXPECT_TRUE(Shown(cyborg->lockedItem));
    SetUserLevel(4);
    // The tab is tapped again so that its slots are drawn for the new level. The cyborg pointer is
    // still used afterwards, so a tab change has to keep the slot objects.
    editor_->OnTabClick("head");
    EXPECT_TRUE(Shown(cyborg->notPurchasedItem));
    EXPECT_EQ(cyborg->notPurchasedItemPrice->text, "20");
    EXPECT_FALSE(Shown(cyborg->notPurchasedItemGoldIcon));
    EXPECT_TRUE(Shown(cyborg->notPurchasedItemGemIcon));

    // Hair art is grey unless it is a "Style" hair, which keeps its own colours.
    editor_->OnTabClick("hair");
    const Color brown = Slot("CoolBoy")->defaultHairColor;
    EXPECT_EQ(Slot("CoolBoy")->icon->color, brown);
    EXPECT_EQ(Slot("ArielStyle 1")->icon->color, Color::White());
}

TEST_F(LooksEditorTest, TappingAnOwnedItemEquipsItAtOnce) {
    Open();
    Slot("None")->OnSlotClick();
    EXPECT_EQ(game_->currentHelmet(), "None");
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(Shown(editor_->buyButton));
    EXPECT_TRUE(Shown(Slot("None")->itemSelected));
    EXPECT_FALSE(Shown(Slot("Headband")->itemSelected));
    EXPECT_EQ(NameBelowHero(), "None");
    EXPECT_EQ(Id(Preview().GetEquipment(EquipmentPart::Helmet)), "None");
}

TEST_F(LooksEditorTest, BuyingChargesOneCurrencyOwnsAndEquipsOrChangesNothing) {
    struct Case {
        const char* tab;
        const char* item;
        int level, coins, gems;
        bool bought;
        int coinsAfter, gemsAfter;
    };
    // The failing rows hold plenty of the other currency, so they show that one cannot make up for
    // the other: Medic costs 200 coins, and 199 coins with 50 gems buys nothing. Spiky costs 15
    // gems, which takes 40 down to 25 and leaves the 300 coins alone.
    const Case cases[] = {
        {"armor", "Medic", 1, 200, 0, true, 0, 0},               // exactly enough coins
        {"armor", "Medic", 1, 199, 50, false, 199, 50},          // one coin short: no pop-up
        {"eye", "Cyber", 5, 0, 10, true, 0, 0},                  // 10 gems and 0 coins
        {"eye", "Cyber", 5, 500, 9, false, 500, 9},              // one gem short
        {"hair", "Spiky", 5, 300, 40, true, 300, 25},            // gems only are charged
        {"helmet", "SpaceVisor", 4, 999, 999, false, 999, 999},  // above the player's level
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.item) + " with " + std::to_string(k.coins) + " coins, " +
                     std::to_string(k.gems) + " gems");
        // A fresh install's looks for every case.
        game_->purchasedHelmets({"Headband", "None"});
        // The game state lives through the whole loop. Without this reset, the Medic bought in the
        // first row would still be owned in the second, and tapping it would equip it. Faces are
        // left out because no row uses the head tab.
        game_->purchasedArmor({"UberSoldier"});
        game_->purchasedHair({"CoolBoy"});
        game_->purchasedEyes({"Male"});
        game_->currentHelmet("Headband");
        game_->currentClothes("UberSoldier");
        game_->currentHair("CoolBoy");
        game_->currentEyes("Male");
        notifications_.calls.clear();
        game_->availableCoins(k.coins);
        game_->availableGems(k.gems);
        // Money and level are set before Open so that the editor is built with them.
        SetUserLevel(k.level);
        Open();
        editor_->OnTabClick(k.tab);
        LooksEditorSlot* slot = Slot(k.item);
        slot->OnSlotClick();
        // The button depends on the level and not on the money: Medic with 199 coins still offers
        // it, while SpaceVisor at level 4 does not.
        EXPECT_EQ(Shown(editor_->buyButton), k.level >= slot->looksItem.unlockLevel);
        // Called even when the button is hidden, so for SpaceVisor the handler itself has to
        // refuse.
        editor_->OnBuyButtonClick();
        EXPECT_EQ(PopupShown(), k.bought);
        if (k.bought) {
            EXPECT_EQ(TextAt("Canvas/ConfirmPurchasePopup/Box/Title"),
                      std::string("Buy ") + k.item + "?");
            editor_->OnConfirmPurchaseClick();
            editor_->OnConfirmPurchaseClick();  // a second press buys nothing more
            Frames(1);
        }
        EXPECT_FALSE(PopupShown());
        EXPECT_EQ(game_->availableCoins(), k.coinsAfter);
        EXPECT_EQ(game_->availableGems(), k.gemsAfter);
        EXPECT_EQ(LooksEditorSlot::IsItemPurchased(slot->looksItem), k.bought);
        EXPECT_EQ(LooksEditorSlot::IsItemSelected(slot->looksItem), k.bought);
        EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/CoinsText"), std::to_string(k.coinsAfter));
        EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/GemsText"), std::to_string(k.gemsAfter));
        if (k.bought) {
            EXPECT_TRUE(Shown(slot->itemSelected));
            EXPECT_FALSE(Shown(slot->notPurchasedItem));
            EXPECT_FALSE(Shown(editor_->buyButton));
            ASSERT_FALSE(notifications_.calls.empty());
            // A purchase must cancel the old notifications before it schedules new ones. A refused
            // one must not touch the service at all.
            EXPECT_EQ(notifications_.calls.front(), "cancel_all");
            EXPECT_FALSE(notifications_.scheduled.empty());
        } else {
            EXPECT_TRUE(notifications_.calls.empty());
        }
    }
}

TEST_F(LooksEditorTest, ClosingThePopupBuysNothingAndTheGridScrollsByRows) {
    game_->availableCoins(5000);
    SetUserLevel(9);
    Open();
    editor_->OnTabClick("armor");  // 11 items: 3 rows of 4 in view
    Slot("Rock")->OnSlotClick();
    editor_->OnBuyButtonClick();
    ASSERT_TRUE(PopupShown());
    editor_->OnConfirmPopupCloseClick();
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(game_->availableCoins(), 5000);
    EXPECT_FALSE(LooksEditorSlot::IsItemPurchased(Slot("Rock")->looksItem));

    LooksGridScroll* grid = editor_->itemsScrollRect.Get();
    // 11 items in rows of 4 make rows of 4, 4 and 3.
    EXPECT_EQ(grid->RowCount(), 3);
    grid->ScrollBy(5);
    EXPECT_EQ(grid->FirstRow(), 0);  // everything fits
    grid->visibleRows = 2;
    grid->ScrollBy(5);
    // With 3 rows and 2 visible, the furthest first row is 3 - 2 = 1, so a scroll by 5 is cut to
    // 1.
    EXPECT_EQ(grid->FirstRow(), 1);  // no further than the last row
    // Looks at the frame inside the slot and not at the slot object. The slot object is switched
    // by the tab, the frame by the scroll position, so an item of the open tab can have an active
    // slot and a hidden frame.
    auto frameShown = [&](const char* item) {
        return Slot(item)->GetObject().FindChild("Slot_Item")->ActiveSelf();
    };
    EXPECT_FALSE(frameShown("UberSoldier"));  // row 0
    EXPECT_TRUE(frameShown("Jackal"));        // row 1
    EXPECT_TRUE(frameShown("Executioner"));   // row 2
    // A new tab starts at the top again.
    editor_->OnTabClick("helmet");
    EXPECT_EQ(grid->FirstRow(), 0);
    // Six helmets fill one row of 4 and one of 2.
    EXPECT_EQ(grid->RowCount(), 2);
    EXPECT_TRUE(frameShown("None"));
}
