/*
 * Runs the shop screen on the currency counts in the key-value store, keeping no copy of its own.
 * An exchange reads the gem count, compares it with the price, writes both new balances and then
 * redraws the labels from the store. That redraw also hides the pop-up, so it has to come before
 * the outcome message is shown. Leaving turns on the loading panel and follows the scene load
 * frame by frame until it is done.
 */
#include "monetisation/ShopController.h"

#include <cmath>

#include "analytics/StaticAnalyticsEvents.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {
constexpr const char* kCoinsKey = "availableCoins";
constexpr const char* kGemsKey = "availableGems";
// These defaults apply while a key is not stored. The labels and the purchase read with the same
// ones, so the balance shown is the balance a purchase starts from.
constexpr int kDefaultCoins = 10;
constexpr int kDefaultGems = 1;
}  // namespace

std::string ShopController::LoadingText(float progress) {
    // std::nearbyint rounds halves to even under the default rounding mode.
    const double percent = std::nearbyint(static_cast<double>(progress) * 100.0);
    // A progress of 0.125 makes 12.5 and gives "Loading...12", while 0.375 makes 37.5 and gives
    // "Loading...38".
    return "Loading..." + std::to_string(static_cast<int>(percent));
}

void ShopController::Start() {
    RefreshView();
    StartRoutine(CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine("shop_opened"));
}

void ShopController::Update() {
    if (!Input::PausePressedThisFrame()) return;
    Object* popup = shopPopup.Get();
    if (popup && popup->ActiveSelf())
        ClosePurchaseCompletedPopup();
    else
        OnBackButtonClicked();
}

void ShopController::RefreshView() {
    if (Object* popup = shopPopup.Get()) popup->SetActive(false);
    KeyValueStore& store = KeyValueStore::Main();
    if (Text* t = coinsAmountText.Get())
        t->text = std::to_string(store.GetInt(kCoinsKey, kDefaultCoins));
    if (Text* t = gemsAmountText.Get())
        t->text = std::to_string(store.GetInt(kGemsKey, kDefaultGems));
}

void ShopController::ShowPopup(const std::string& title, const std::string& text,
                               const std::string& button) {
    if (Text* t = shopPopupTitle.Get()) t->text = title;
    if (Text* t = shopPopupText.Get()) t->text = text;
    if (Text* t = shopPopupButtonText.Get()) t->text = button;
    if (Object* popup = shopPopup.Get()) popup->SetActive(true);
}

// With 50 gems and 10 coins, a call with 48 finds the offer {48, 4000} and leaves 2 gems and 4010
// coins.
void ShopController::MakeCoinsPurchase(int gemsNumber) {
    KeyValueStore& store = KeyValueStore::Main();
    const int gems = store.GetInt(kGemsKey, kDefaultGems);
    // The balance is compared before the offer is looked up, so an amount above it brings this
    // message even when no offer has that price.
    if (gems < gemsNumber) {
        ShowPopup("Not enough gems!", "You don't have enough gems to complete the purchase.", "Ok");
        return;
    }
    const Offer* offer = nullptr;
    for (const Offer& o : kOffers)
        if (o.gems == gemsNumber) offer = &o;
    if (!offer) return;  // a button with an amount that is no offer does nothing
    store.SetInt(kGemsKey, gems - gemsNumber);
    store.Save();
    store.SetInt(kCoinsKey, store.GetInt(kCoinsKey, kDefaultCoins) + offer->coins);
    store.Save();
    RefreshView();
    ShowPopup("Success!", "Now you can use your coins.", "Great");
}

void ShopController::ClosePurchaseCompletedPopup() {
    if (Object* popup = shopPopup.Get()) popup->SetActive(false);
}

void ShopController::OnBackButtonClicked() {
    if (leaving_) return;  // one way out
    leaving_ = true;
    StartRoutine(LoadSceneRoutine("Scenes/MainMenu"));
}

// The name is taken by value so that the coroutine owns it; the caller passes a temporary string
// that is gone once its statement ends.
Routine ShopController::LoadSceneRoutine(std::string sceneName) {
    if (Object* panel = loadingPanel.Get()) panel->SetActive(true);
    auto op = SceneManager::LoadSceneAsync(sceneName);
    while (!op->isDone) {
        if (Text* t = loadingText.Get()) t->text = LoadingText(op->progress);
        if (Slider* s = loadingSlider.Get()) s->SetValue(op->progress);
        co_await NextFrame{};
    }
}
