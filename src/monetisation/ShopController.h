#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Slider;
class Text;

/// The shop ("Scenes/Shop"): gems exchanged for coins at five fixed rates, straight on the
/// stored currencies, with a message pop-up for the outcome.
class ShopController : public Component {
  public:
    /// One exchange button's offer.
    struct Offer {
        int gems;
        int coins;
    };
    static constexpr Offer kOffers[] = {
        {12, 1500}, {48, 4000}, {120, 12000}, {240, 25000}, {490, 60000}};

    // Authored references.
    Ref<Text> coinsAmountText;
    Ref<Text> gemsAmountText;
    Ref<Object> shopPopup;
    Ref<Text> shopPopupTitle;
    Ref<Text> shopPopupText;
    Ref<Text> shopPopupButtonText;
    Ref<Object> loadingPanel;
    Ref<Text> loadingText;
    Ref<Slider> loadingSlider;

    void Start() override;
    /// Escape, Back or Start closes the message, or else goes back.
    void Update() override;
    /// An exchange button: pays gemsNumber gems for its coins, or says there are too few gems.
    void MakeCoinsPurchase(int gemsNumber);
    void ClosePurchaseCompletedPopup();
    /// Back to "Scenes/MainMenu".
    void OnBackButtonClicked();

    /// "Loading..." + the progress in whole percent (halves to even), no percent sign.
    static std::string LoadingText(float progress);

  private:
    void RefreshView();
    void ShowPopup(const std::string& title, const std::string& text, const std::string& button);
    Routine LoadSceneRoutine(std::string sceneName);
    bool leaving_ = false;
};
