/*
 * Plays one purchase in the running game, from the armour tab through the confirmation box and
 * back to the main menu. The store is seeded with money and XP as the game starts at the hub, and
 * the result is read from the screen texts and from the stored "currentClothes". The steps depend
 * on each other, so their order matters.
 */
#include <cstdlib>
#include <filesystem>

#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/DrawnWidget.h"
#include "support/GameRun.h"
#include "support/ScreenRun.h"
#include "support/TempDir.h"

// The looks editor in the running game, with its pictures.
namespace {
class LooksScreensTest : public ScreenRunTest {
  protected:
    void SetUp() override {
        framesAfterTap_ = 1;
        StartAtHub([](KeyValueStore& s) {
            s.SetInt("availableCoins", 850);
            s.SetInt("availableGems", 30);
            s.SetInt("userXP", 700);  // user level 4
        });
    }
};
}  // namespace

TEST_F(LooksScreensTest, TheLooksEditorBuysThroughItsButtonsAndGoesBack) {
    Open("Scenes/LooksNEW");
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/PlayerLevelText"), "4");
    Tap("Canvas/LooksEditorPanel/Tabs/Tab_armor");
    Picture("looks_editor.png", "Canvas/LooksEditorPanel/HeroCard/HeroView");
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/HeroCard/TextBelowPlayer"), "UberSoldier");
    // Medic: 200 coins, unlocked at level 1; the slots follow the catalogue (six helmets
    // first, then the armour).
    Object* content =
        SceneManager::Find("Canvas/LooksEditorPanel/ItemsPanel/ItemsScrollRect/Content");
    ASSERT_NE(content, nullptr);
    // Children 0 to 5 are the helmets and 6 is the first armour, so 7 is the second. A change in
    // catalogue order moves this index; the name check below would then fail.
    Object* medic = content->transform.Children().at(7);
    // The click is raised directly on the button, so the frame after it is run by hand.
    medic->FindChild("Slot_Item")->GetComponent<Button>()->onClick.Raise();
    run_->Frames(1);
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/HeroCard/TextBelowPlayer"), "Medic");
    Tap("Canvas/LooksEditorPanel/HeroCard/BuyButton");
    Picture("looks_editor_buy.png", "Canvas/ConfirmPurchasePopup/Box");
    Tap("Canvas/ConfirmPurchasePopup/Box/ConfirmButton");
    // 850 coins less 200 for Medic.
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/CoinsText"), "650");
    EXPECT_EQ(KeyValueStore::Main().GetString("currentClothes", ""), "Medic");
    Tap("Canvas/LooksEditorPanel/TopBar/BackButton");
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
}
