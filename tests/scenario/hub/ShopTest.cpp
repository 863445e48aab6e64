/*
 * Exercises the exchange of gems for coins in the shop scene, checking the stored balances, the
 * wallet labels and the pop-up after each attempt. The purchase tests put their balances in the
 * main store first, then load the scene and call the controller directly instead of pressing a
 * button. The final test needs no scene, since it only checks how a loading fraction becomes text.
 */
#include "content/hub/ShopScene.h"
#include "monetisation/ShopController.h"
#include "platform/ui/Text.h"
#include "support/GameStateFixture.h"

namespace {
class ShopTest : public GameStateFixture {
  protected:
    // Loads the scene again on every call, so take the controller from the latest call and don't
    // keep an earlier one.
    ShopController* OpenShop() {
        SceneManager::Register("Scenes/Shop", BuildShopScene);
        SceneManager::LoadSceneNow("Scenes/Shop");
        Frames(1);
        return SceneManager::Find("ShopController")->GetComponent<ShopController>();
    }
    std::string TextAt(const char* path) {
        Object* o = SceneManager::Find(path);
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    bool PopupShown() { return SceneManager::Find("Canvas/ShopPopup")->ActiveSelf(); }
    KeyValueStore& Store() { return KeyValueStore::Main(); }
};
}  // namespace

TEST_F(ShopTest, ExchangesGemsForCoinsOnlyAtTheOfferedRatesAndWhenAffordable) {
    struct Case {
        int gems;  // before (absent: a fresh install's 1)
        int pay;   // the button's amount
        int gemsAfter;
        int coinsAfter;     // from 10
        const char* title;  // nullptr: no message at all
    };
    // Coins start at 10, so paying 12 gems for 1500 coins ends at 1510. The first row spends down
    // to exactly zero, and the second is one gem short, so neither balance moves.
    const Case cases[] = {
        {12, 12, 0, 1510, "Success!"},
        {47, 48, 47, 10, "Not enough gems!"},
        {500, 490, 10, 60010, "Success!"},
        {300, 240, 60, 25010, "Success!"},
        {130, 120, 10, 12010, "Success!"},
        {100, 50, 100, 10, nullptr},          // an amount that is no offer does nothing at all
        {-1, 12, 1, 10, "Not enough gems!"},  // fresh install: 1 gem, 10 coins
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.gems) + " gems, paying " + std::to_string(k.pay));
        Store().SetInt("availableCoins", 10);
        // A negative count stands for a missing key. The reads below fall back to 1 gem, so an
        // untouched fresh install still compares equal.
        if (k.gems >= 0)
            Store().SetInt("availableGems", k.gems);
        else
            Store().DeleteKey("availableGems");
        ShopController* shop = OpenShop();
        EXPECT_FALSE(PopupShown());
        shop->MakeCoinsPurchase(k.pay);
        EXPECT_EQ(Store().GetInt("availableGems", 1), k.gemsAfter);
        EXPECT_EQ(Store().GetInt("availableCoins", 10), k.coinsAfter);
        // No frame runs after the purchase, so the labels must be refreshed within the call
        // itself.
        EXPECT_EQ(TextAt("Canvas/Wallet/GemsAmountText"), std::to_string(k.gemsAfter));
        EXPECT_EQ(TextAt("Canvas/Wallet/CoinsAmountText"), std::to_string(k.coinsAfter));
        // Leaves before the title is used: there is no message to read, and a std::string can't be
        // built from nullptr.
        if (!k.title) {
            EXPECT_FALSE(PopupShown());
            continue;
        }
        ASSERT_TRUE(PopupShown());
        EXPECT_EQ(TextAt("Canvas/ShopPopup/Box/Title"), k.title);
        const bool ok = std::string(k.title) == "Success!";
        EXPECT_EQ(TextAt("Canvas/ShopPopup/Box/Text"),
                  ok ? "Now you can use your coins."
                     : "You don't have enough gems to complete the purchase.");
        EXPECT_EQ(TextAt("Canvas/ShopPopup/Box/Button/Text"), ok ? "Great" : "Ok");
        shop->ClosePurchaseCompletedPopup();
        EXPECT_FALSE(PopupShown());
    }
}

TEST_F(ShopTest, TheExchangeIsSavedAtOnce) {
    Store().SetInt("availableGems", 20);
    OpenShop()->MakeCoinsPurchase(12);
    // Dropped without a save of ours: what the shop wrote is already on disk.
    KeyValueStore reopened;
    // A second store on the same file sees only what reached the disk. The fallback of -1 can't
    // pass for a balance, and coins were never set here, so 1510 is the starting 10 plus 1500.
    reopened.Open(KeyValueStore::FileIn(dir_.Path()));
    EXPECT_EQ(reopened.GetInt("availableGems", -1), 8);
    EXPECT_EQ(reopened.GetInt("availableCoins", -1), 1510);
}

TEST(ShopLoadingTextTest, WholePercentHalvesToEven) {
    EXPECT_EQ(ShopController::LoadingText(0.0f), "Loading...0");
    EXPECT_EQ(ShopController::LoadingText(0.125f), "Loading...12");
    EXPECT_EQ(ShopController::LoadingText(0.135f), "Loading...14");
    EXPECT_EQ(ShopController::LoadingText(1.0f), "Loading...100");
}
