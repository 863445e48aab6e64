#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "content/hub/DailyRewardPopup.h"
#include "content/hub/SettingsPopup.h"
#include "hub/DailyReward.h"
#include "hub/KeyBindingsPopup.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/DrawnWidget.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

// The stats screen, the shop and the two pop-ups in the running game, drawn off-screen at
// 1280x720. The pictures go to ORBIT_SCREENSHOT_DIR when it is set (the README's pictures are
// made so), else to a temporary folder.
namespace {
class HubScreensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir_.Path()));
            store.SetInt("completedTutorial", 1);
            store.SetInt("aliensKilled", 142);
            store.SetInt("completedLevelsForPlanet_Green Planet", 6);
            store.SetInt("availableCoins", 2350);
            store.SetInt("availableGems", 64);
            store.Save();
        }
        const char* out = std::getenv("ORBIT_SCREENSHOT_DIR");
        shots_ = out && *out ? out : dir_.File("shots");
        std::filesystem::create_directories(shots_);
        AppOptions o;
        o.screenshotDir = dir_.File("frames");
        o.screenshotEvery = 1000000;  // only the pictures taken below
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
    }
    // Writes the picture and checks the widget at path is drawn over the background.
    void Picture(const std::string& name, const char* drawnPath) {
        run_->Frames(1);
        Renderer& r = run_->App().GetRenderer();
        const std::string png = shots_ + "/" + name;
        ASSERT_TRUE(r.SaveScreenshot(png));
        EXPECT_GT(std::filesystem::file_size(png), 5000u);
        Object* drawn = SceneManager::Find(drawnPath);
        ASSERT_NE(drawn, nullptr) << drawnPath;
        EXPECT_GT(PixelsUnlikeItsCorner(r, *drawn), 50) << drawnPath << " looks empty in " << png;
    }

    TempDir dir_;
    std::string shots_;
    std::unique_ptr<GameRun> run_;
};
}  // namespace

TEST_F(HubScreensTest, TheStatsScreenShowsTheStoredValuesAndGoesBackToTheHub) {
    Open("Scenes/Stats");
    const std::string stats = TextAt("Canvas/StatsPanel/PlayerStatsText");
    EXPECT_NE(stats.find("\nLevels completed: 6\n"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\nAliens killed: 142\n"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\nName: PR-9000\n"), std::string::npos) << stats;
    Picture("stats.png", "Canvas/StatsPanel/PlayerStatsText");
    Tap("Canvas/CloseButton");
    run_->Frames(1);
    EXPECT_TRUE(SceneManager::Find("Canvas/LoadingPanel")->ActiveSelf());
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
}

TEST_F(HubScreensTest, EscapeLeavesTheShopMessageFirstAndThenTheShop) {
    auto escape = [] {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
        }
    };
    Open("Scenes/Shop");
    Tap("Canvas/Offer490/ExchangeButton");  // too few gems: the message shows
    ASSERT_TRUE(SceneManager::Find("Canvas/ShopPopup")->ActiveSelf());
    escape();
    run_->Frames(2);
    EXPECT_FALSE(SceneManager::Find("Canvas/ShopPopup")->ActiveSelf());
    EXPECT_TRUE(run_->InScene("Scenes/Shop"));
    escape();
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
    Open("Scenes/Stats");
    escape();
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
}

TEST_F(HubScreensTest, TheShopExchangesThroughItsButtonsAndGoesBackToTheHub) {
    Open("Scenes/Shop");
    EXPECT_EQ(TextAt("Canvas/Wallet/CoinsAmountText"), "2350");
    EXPECT_EQ(TextAt("Canvas/Wallet/GemsAmountText"), "64");
    Picture("shop.png", "Canvas/Offer48");
    Tap("Canvas/Offer48/ExchangeButton");
    EXPECT_EQ(TextAt("Canvas/Wallet/CoinsAmountText"), "6350");
    EXPECT_EQ(TextAt("Canvas/Wallet/GemsAmountText"), "16");
    Picture("shop_success.png", "Canvas/ShopPopup/Box");
    Tap("Canvas/ShopPopup/Box/Button");
    Tap("Canvas/BackButton");
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
    EXPECT_EQ(KeyValueStore::Main().GetInt("availableGems", -1), 16);
}

TEST_F(HubScreensTest, TheSettingsAndDailyRewardPopupsOverTheHub) {
    Object* canvas = SceneManager::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    KeyValueStore::Main().SetFloat("fx_sound", 0.0f);
    KeyValueStore::Main().SetFloat("music_sound", 0.7f);
    BuildSettingsPopup(*canvas);
    run_->Frames(2);
    Picture("settings_popup.png", "Canvas/SettingsPopup/Box");
    Tap("Canvas/SettingsPopup/Box/CloseButton");
    run_->Frames(2);
    EXPECT_EQ(SceneManager::Find("Canvas/SettingsPopup"), nullptr);

    DailyRewardController* reward = BuildDailyRewardPopup(*canvas);
    reward->isRewardedAdReady = [] { return true; };
    reward->Show();
    run_->Frames(2);
    Picture("daily_reward.png", "Canvas/DailyRewardPopup/Box");
    Tap("Canvas/DailyRewardPopup/Box/CollectButton");
    EXPECT_EQ(KeyValueStore::Main().GetInt("availableCoins", -1), 2350 + 500);
    EXPECT_EQ(KeyValueStore::Main().GetInt("availableGems", -1), 64 + 1);
}

TEST_F(HubScreensTest, TheKeyBindingsPopupOverTheSettingsRefusesATakenKey) {
    BuildSettingsPopup(*SceneManager::Find("Canvas"));
    run_->Frames(2);
    Tap("Canvas/SettingsPopup/Box/KeysButton");
    run_->Frames(2);
    Object* o = SceneManager::Find("Canvas/SettingsPopup/KeyBindingsPopup");
    ASSERT_NE(o, nullptr);
    auto* popup = o->GetComponent<KeyBindingsPopup>();
    popup->OnRowPressed(KeyAction::RunLeft);
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    run_->Frames(1);
    EXPECT_EQ(popup->Message(), "Space is already used for Jump");
    Picture("key_bindings.png", "Canvas/SettingsPopup/KeyBindingsPopup/Box/JumpRow/Key");
}
