#include <cstdlib>
#include <filesystem>

#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/DrawnWidget.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

// The looks editor in the running game, drawn off-screen at 1280x720. The pictures go to
// ORBIT_SCREENSHOT_DIR when it is set (the README's pictures are made so), else to a
// temporary folder.
namespace {
class LooksScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir_.Path()));
            store.SetInt("completedTutorial", 1);
            store.SetInt("availableCoins", 850);
            store.SetInt("availableGems", 30);
            store.SetInt("userXP", 700);  // user level 4
            store.Save();
        }
        const char* out = std::getenv("ORBIT_SCREENSHOT_DIR");
        shots_ = out && *out ? out : dir_.File("shots");
        std::filesystem::create_directories(shots_);
        AppOptions o;
        o.screenshotDir = dir_.File("frames");
        o.screenshotEvery = 1000000;
        run_ = std::make_unique<GameRun>(dir_.Path(), o);
        ASSERT_TRUE(run_->Init());
        ASSERT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
    }
    void Open(const std::string& path) {
        SceneManager::LoadSceneAsync(path);
        ASSERT_TRUE(run_->WaitForScene(path));
        run_->Frames(3);
    }
    std::string TextAt(const char* path) {
        Object* o = SceneManager::Find(path);
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    void Tap(const char* path) {
        Object* o = SceneManager::Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->onClick.Raise();
        run_->Frames(1);
    }
    // Writes the picture and checks the widget at path is drawn over its background.
    void Picture(const std::string& name, const char* drawnPath) {
        run_->Frames(1);
        Renderer& r = run_->App().GetRenderer();
        const std::string png = shots_ + "/" + name;
        ASSERT_TRUE(r.SaveScreenshot(png));
        Object* drawn = SceneManager::Find(drawnPath);
        ASSERT_NE(drawn, nullptr) << drawnPath;
        EXPECT_GT(PixelsUnlikeItsCorner(r, *drawn), 50) << drawnPath << " looks empty in " << png;
    }

    TempDir dir_;
    std::string shots_;
    std::unique_ptr<GameRun> run_;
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
    Object* medic = content->transform.Children().at(7);
    medic->FindChild("Slot_Item")->GetComponent<Button>()->onClick.Raise();
    run_->Frames(1);
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/HeroCard/TextBelowPlayer"), "Medic");
    Tap("Canvas/LooksEditorPanel/HeroCard/BuyButton");
    Picture("looks_editor_buy.png", "Canvas/ConfirmPurchasePopup/Box");
    Tap("Canvas/ConfirmPurchasePopup/Box/ConfirmButton");
    EXPECT_EQ(TextAt("Canvas/LooksEditorPanel/TopBar/CoinsText"), "650");
    EXPECT_EQ(KeyValueStore::Main().GetString("currentClothes", ""), "Medic");
    Tap("Canvas/LooksEditorPanel/TopBar/BackButton");
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
}
