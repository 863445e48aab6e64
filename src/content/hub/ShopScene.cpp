/*
 * Builds the shop screen, where gems are exchanged for coins. A ShopController on an object of its
 * own is created early, and the wallet, result message and loading cover are then connected to its
 * fields as they are built. The offer tiles are generated from ShopController::kOffers, so prices
 * and amounts come from that table alone. Every button reaches the controller through a Ref.
 */
#include "content/hub/ShopScene.h"

#include <string>

#include "content/hub/MenuMusic.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "monetisation/ShopController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
// Inserts commas from the right, so earlier positions stay valid: 1000000 becomes "1000,000" at
// index 4, then "1,000,000" at index 1. Numbers of up to three digits pass unchanged. n must not
// be negative, as the minus sign would be counted as a digit.
std::string Thousands(int n) {
    std::string s = std::to_string(n);
    for (int i = static_cast<int>(s.size()) - 3; i > 0; i -= 3) s.insert(i, ",");
    return s;
}
}  // namespace

void BuildShopScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Label(canvas, "Title", "SHOP", 60, {0, 300}, {600, 80}, kAccent, true);

    auto* controller = Object::Create("ShopController")->AddComponent<ShopController>();
    Ref<ShopController> ref(controller);

    // What the player has, top right.
    Image* wallet = Panel(canvas, "Wallet", {400, 300}, {420, 70}, kPanel);
    Label(&wallet->GetObject(), "CoinsLabel", "COINS", 22, {-150, 0}, {90, 40}, kAccent, true);
    // The amounts start empty and are the controller's to fill in.
    controller->coinsAmountText =
        Label(&wallet->GetObject(), "CoinsAmountText", "", 30, {-50, 0}, {120, 50}, kText, true);
    Label(&wallet->GetObject(), "GemsLabel", "GEMS", 22, {60, 0}, {90, 40}, kGreen, true);
    controller->gemsAmountText =
        Label(&wallet->GetObject(), "GemsAmountText", "", 30, {150, 0}, {110, 50}, kText, true);

    Label(canvas, "Subtitle", "Exchange gems for coins", 32, {0, 215}, {900, 50}, kText);

    // The five offers side by side.
    const int count = static_cast<int>(std::size(ShopController::kOffers));
    for (int i = 0; i < count; ++i) {
        const ShopController::Offer offer = ShopController::kOffers[i];
        // Gives -480, -240, 0, 240 and 480, with gaps of 20 between the 220-wide tiles. The row is
        // centred for five offers only; a sixth would be at 720.
        const float x = -480.0f + 240.0f * static_cast<float>(i);
        Image* tile = Panel(canvas, "Offer" + std::to_string(offer.gems), {x, -30}, {220, 330},
                            Color{0.16f, 0.20f, 0.34f, 1.0f});
        Object* t = &tile->GetObject();
        Label(t, "Coins", Thousands(offer.coins), 40, {0, 100}, {210, 60}, kAccent, true);
        Label(t, "CoinsLabel", "COINS", 24, {0, 55}, {210, 36}, kAccent);
        Label(t, "For", "for", 24, {0, 10}, {210, 36}, kText);
        Label(t, "Gems", std::to_string(offer.gems) + " GEMS", 32, {0, -35}, {210, 50}, kGreen,
              true);
        Button* buy =
            ButtonWithLabel(t, "ExchangeButton", "EXCHANGE", {0, -115}, {190, 64}, kGreen, 26);
        // The press passes on the gem price and not the index, so each offer needs a different
        // price to be told apart. The tile names rest on the same number.
        const int gems = offer.gems;
        ClickAction::Bind(*buy, [ref, gems] {
            if (ShopController* c = ref.Get()) c->MakeCoinsPurchase(gems);
        });
    }

    Label(canvas, "Hint", "Gems come from level rewards and the daily reward.", 26, {0, -260},
          {1000, 40}, Color{kText.r, kText.g, kText.b, 0.7f});

    Button* back = ButtonWithLabel(canvas, "BackButton", "BACK", {-520, 300}, {200, 72}, kRed, 32);
    ClickAction::Bind(*back, [ref] {
        if (ShopController* c = ref.Get()) c->OnBackButtonClicked();
    });

    // The outcome message over everything, with a shade behind it.
    Object* popup = Fill(canvas, "ShopPopup");
    // Created after the tiles and BACK so that it lies over them and its shade covers the whole
    // screen.
    popup->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
    Image* box = Panel(popup, "Box", {0, 0}, {640, 340}, Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
    Object* b = &box->GetObject();
    controller->shopPopupTitle = Label(b, "Title", "", 44, {0, 110}, {600, 60}, kAccent, true);
    Text* message = Label(b, "Text", "", 28, {0, 15}, {560, 110}, kText);
    message->wrap = true;
    controller->shopPopupText = message;
    Button* ok = ButtonWithLabel(b, "Button", "Ok", {0, -110}, {220, 70}, kGreen, 32);
    // The controller also sets the button's word, so it needs the label and not just the button.
    controller->shopPopupButtonText = ok->GetObject().FindChild("Text")->GetComponent<Text>();
    ClickAction::Bind(*ok, [ref] {
        if (ShopController* c = ref.Get()) c->ClosePurchaseCompletedPopup();
    });
    controller->shopPopup = popup;
    // Hidden only after its parts are connected; the controller keeps the root in shopPopup to
    // bring it back.
    popup->SetActive(false);

    // Added last, so it also covers the message window.
    Object* cover = BuildLoadingCover(canvas);
    controller->loadingPanel = cover;
    // These names must match the children made in BuildLoadingCover, since the results are used at
    // once.
    controller->loadingText = cover->FindChild("LoadingText")->GetComponent<Text>();
    controller->loadingSlider = cover->FindChild("LoadingSlider")->GetComponent<Slider>();
}
