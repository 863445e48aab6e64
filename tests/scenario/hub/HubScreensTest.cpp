/*
 * Plays the screens around the hub in a running game, by taps and by key events pushed into the
 * SDL queue, and checks texts, visible objects, pictures and stored values. Each test begins at
 * the hub on the same seeded store, so expected amounts are the seeds changed by what that test
 * does. Queued keys reach the game only as frames run, and a scene change takes several, so checks
 * follow a few frames or a wait for the scene.
 */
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
#include "support/ScreenRun.h"
#include "support/TempDir.h"

// The stats screen, the shop and the hub's pop-ups in the running game, with their pictures.
namespace {
class HubScreensTest : public ScreenRunTest {
  protected:
    void SetUp() override {
        StartAtHub([](KeyValueStore& s) {
            // These seeds return as expected values below, so changing one means changing the
            // texts and sums that depend on it.
            s.SetInt("aliensKilled", 142);
            s.SetInt("completedLevelsForPlanet_Green Planet", 6);
            s.SetInt("availableCoins", 2350);
            s.SetInt("availableGems", 64);
        });
    }
};
}  // namespace

TEST_F(HubScreensTest, TheStatsScreenShowsTheStoredValuesAndGoesBackToTheHub) {
    Open("Scenes/Stats");
    const std::string stats = TextAt("Canvas/StatsPanel/PlayerStatsText");
    // The line breaks on both sides pin the whole line, so a count of 60 or 16 would not pass for
    // 6.
    EXPECT_NE(stats.find("\nLevels completed: 6\n"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\nAliens killed: 142\n"), std::string::npos) << stats;
    EXPECT_NE(stats.find("\nName: PR-9000\n"), std::string::npos) << stats;
    Picture("stats.png", "Canvas/StatsPanel/PlayerStatsText");
    Tap("Canvas/CloseButton");
    run_->Frames(1);
    // The loading panel belongs to the scene being left, so it is checked before the wait for the
    // next one.
    EXPECT_TRUE(SceneManager::Find("Canvas/LoadingPanel")->ActiveSelf());
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
}

TEST_F(HubScreensTest, EscapeLeavesTheShopMessageFirstAndThenTheShop) {
    // Queues a press and its release together; the caller must run frames for them to count. A
    // failed assertion in here leaves only the lambda, not the test.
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
    // The same key now leaves the shop, because the message no longer stands in front of it.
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
    // The offer costs 48 gems and gives 4000 coins: 64 - 48 = 16 and 2350 + 4000 = 6350.
    EXPECT_EQ(TextAt("Canvas/Wallet/CoinsAmountText"), "6350");
    EXPECT_EQ(TextAt("Canvas/Wallet/GemsAmountText"), "16");
    Picture("shop_success.png", "Canvas/ShopPopup/Box");
    Tap("Canvas/ShopPopup/Box/Button");
    Tap("Canvas/BackButton");
    EXPECT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
    // Read from the store after the shop is gone, so the purchase was recorded and not just
    // displayed.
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
    // Find also returns inactive objects, as the shop message shows, so null means the pop-up was
    // removed and not merely hidden.
    EXPECT_EQ(SceneManager::Find("Canvas/SettingsPopup"), nullptr);

    DailyRewardController* reward = BuildDailyRewardPopup(*canvas);
    // Set before Show, so the pop-up opens with a rewarded advertisement reported as ready.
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
    // Makes the run-left row wait for a key. Space belongs to Jump, so the key pushed next must be
    // refused with a message that names its owner.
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
