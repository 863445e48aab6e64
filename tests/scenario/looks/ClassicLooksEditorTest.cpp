/*
 * Builds the looks editor scene and works it through the handlers its tabs, slots and buttons
 * call, comparing two states: what the hero on the card wears and what the game has recorded as
 * equipped. Clicking a slot changes only the preview; buying changes the record, while Cancel and
 * Revert bring the preview back to it. SetUp hands over the content records, then each test calls
 * Open before using editor_ or tabs_, and picks a tab before clicking one of its slots.
 */
#include "content/ContentRecords.h"
#include "content/classic/ClassicScenes.h"
#include "looks/ClassicLooksEditor.h"
#include "platform/ui/Text.h"
#include "scenario/looks/LooksFixture.h"

// The classic looks editor ("Scenes/LooksEditor") as the game builds it.
namespace {
class ClassicLooksEditorTest : public LooksFixture {
  protected:
    // The fixture's own set-up goes first, and the records are in place before any test builds the
    // scene.
    void SetUp() override {
        LooksFixture::SetUp();
        ContentRecords::Set(records_);
    }
    // The two controllers belong to the loaded scene, so the stored pointers hold only as long as
    // it does. Coins a test wants at the start are set before this call.
    LooksEditorController* Open() {
        SceneManager::Register("Scenes/LooksEditor", BuildClassicLooksEditorScene);
        SceneManager::LoadSceneNow("Scenes/LooksEditor");
        Frames(2);
        editor_ =
            SceneManager::Find("LooksEditorController")->GetComponent<LooksEditorController>();
        tabs_ = SceneManager::Find("TapMenuController")->GetComponent<TapMenuController>();
        return editor_;
    }
    int Index(const std::vector<Ref<ClothesSlot>>& items, const std::string& name) {
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->name == name) return static_cast<int>(i);
        // A fatal assertion needs a void function, so this records the failure and falls back to
        // slot 0, letting the test run on. The caller must not take 0 as proof of a match.
        ADD_FAILURE() << "no slot " << name;
        return 0;
    }
    Object* Child(ClothesSlot& slot, const char* name) {
        return slot.GetObject().FindChild(std::string("Slot_Item/") + name);
    }
    Character& Hero() {
        return *SceneManager::Find("Canvas/HeroCard/Hero")->GetComponent<Character>();
    }
    LooksEditorController* editor_ = nullptr;
    TapMenuController* tabs_ = nullptr;
};
}  // namespace

TEST_F(ClassicLooksEditorTest, BuyingNeedsTheWholePriceAndThenOwnsAndEquips) {
    game_->availableCoins(90);
    Open();
    EXPECT_EQ(LooksEditorController::SelectedTap, "clothes");
    tabs_->OnTapMenuClick("hair");
    const int leaky = Index(editor_->hairItems, "Leaky");  // 100 coins
    editor_->OnClothesItemClick(leaky);
    EXPECT_EQ(editor_->itemNameText->text, "Leaky");
    EXPECT_EQ(SceneManager::Find("Canvas/BuyGroup/Buy text")->GetComponent<Text>()->text,
              "Buy Leaky for 100 coins?");
    EXPECT_TRUE(editor_->buyGroup->ActiveSelf());
    EXPECT_FALSE(editor_->saveGroup->ActiveSelf());
    // At 90 coins the item is 10 short: neither the balance nor the equipped hair may change.
    editor_->OnBuyButtonClicked();
    EXPECT_EQ(game_->availableCoins(), 90);
    EXPECT_EQ(game_->currentHair(), "CoolBoy");

    // Exactly the price is enough, which leaves 0. The same click also equips the item, without a
    // separate save.
    game_->availableCoins(100);
    editor_->OnBuyButtonClicked();
    EXPECT_EQ(game_->availableCoins(), 0);
    EXPECT_EQ(game_->currentHair(), "Leaky");
    EXPECT_TRUE(editor_->hairItems[leaky]->IsPurchased());
    EXPECT_TRUE(Child(*editor_->hairItems[leaky].Get(), "SelectedCheck")->ActiveSelf());
    EXPECT_FALSE(editor_->buyGroup->ActiveSelf());
    EXPECT_TRUE(editor_->saveGroup->ActiveSelf());
    // The game records the short name "Leaky", while the hero's part carries an id with its
    // collection in front.
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Hair)), "Basic/Leaky");
}

TEST_F(ClassicLooksEditorTest, ALockedItemShowsItsLevelAndCannotBeSaved) {
    Open();
    tabs_->OnTapMenuClick("hair");
    ClothesSlot& spiky = *editor_->hairItems[Index(editor_->hairItems, "Spiky")].Get();  // level 4
    EXPECT_TRUE(Child(spiky, "Icon_Lock")->ActiveSelf());
    EXPECT_EQ(Child(spiky, "Text_Lv")->GetComponent<Text>()->text, "Lv. 4");
    EXPECT_FALSE(Child(spiky, "Text_Price")->ActiveSelf());
    editor_->OnClothesItemClick(Index(editor_->hairItems, "Spiky"));
    EXPECT_TRUE(editor_->saveGroup->ActiveSelf());
    EXPECT_FALSE(editor_->buyGroup->ActiveSelf());
    EXPECT_FALSE(editor_->saveGroup->FindChild("Save")->ActiveSelf());
    // The handlers are called directly although neither button can be seen, so the refusal has to
    // come from them and not just from hiding the buttons.
    editor_->OnSaveButtonClicked();
    editor_->OnBuyButtonClicked();
    EXPECT_EQ(game_->currentHair(), "CoolBoy");
    // An unknown tab hides every grid and changes nothing else.
    tabs_->OnTapMenuClick("hats");
    EXPECT_EQ(LooksEditorController::SelectedTap, "hair");
    EXPECT_FALSE(tabs_->hairGroup->ActiveSelf());
    EXPECT_FALSE(tabs_->clothesGroup->ActiveSelf());
}

TEST_F(ClassicLooksEditorTest, RevertPutsTheThreeEquippedItemsBackOnTheHero) {
    Open();
    const struct {
        const char* tab;
        std::vector<Ref<ClothesSlot>>* items;
        const char* other;
    } choices[] = {{"clothes", &editor_->clothesItems, "Rock"},
                   {"face", &editor_->faceItems, "THead"},
                   {"hair", &editor_->hairItems, "Blade"}};
    // Nothing is saved between picks, so the three previews pile up on the hero as the tabs
    // change.
    for (const auto& c : choices) {
        tabs_->OnTapMenuClick(c.tab);
        editor_->OnClothesItemClick(Index(*c.items, c.other));
    }
    EXPECT_EQ(Id(Hero().GetEquipment(EquipmentPart::Armor)), "Rock");
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Head)), "THead");
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Hair)), "Style/Blade");
    // Cancel brings back only the open tab's item.
    editor_->OnCancelButtonClicked();
    // The hair tab was opened last, so only hair returns to the equipped item; the head picked
    // earlier stays until Revert.
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Hair)), "Bonus/CoolBoy");
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Head)), "THead");
    editor_->OnRevertButtonClicked();
    EXPECT_EQ(Id(Hero().GetEquipment(EquipmentPart::Armor)), "UberSoldier [Paint]");
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Head)), "HeadScar");
    EXPECT_EQ(Id(Hero().GetBody(BodyPart::Hair)), "Bonus/CoolBoy");
    // The record never left "UberSoldier" during the previews, and that is what Revert restores
    // from.
    EXPECT_EQ(game_->currentClothes(), "UberSoldier");
}
