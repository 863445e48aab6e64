/*
 * Builds the daily reward window as a dimmed full-size layer with an opaque box on it. The
 * controller sits on the layer's root object and receives the pictures, sound and image it works
 * with. Each of the three buttons forwards its press to a controller method through a Ref, and the
 * root is switched off once everything is in place.
 */
#include "content/hub/DailyRewardPopup.h"

#include "content/actors/ActorArt.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/DailyReward.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
// Takes a pointer to a controller method and looks the controller up at each press, so a press
// after the controller is gone does nothing.
template <class F>
void Bind(Button* button, Ref<DailyRewardController> ref, F call) {
    ClickAction::Bind(*button, [ref, call] {
        if (DailyRewardController* c = ref.Get()) (c->*call)();
    });
}
}  // namespace

DailyRewardController* BuildDailyRewardPopup(Object& parent) {
    Object* root = Fill(&parent, "DailyRewardPopup");
    root->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
    Image* panel =
        Panel(root, "Box", {0, 0}, {680, 480}, Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
    Object* box = &panel->GetObject();
    Label(box, "Title", "DAILY REWARD", 48, {0, 185}, {600, 64}, kAccent, true);
    Label(box, "Subtitle", "Welcome back, soldier!", 28, {0, 130}, {600, 40}, kText);
    Panel(box, "Gift", {0, 40}, {120, 120}, Color::White(), "sprites/settings/gift.svg");
    Label(box, "Reward", "500 COINS  +  1 GEM", 34, {0, -55}, {600, 50}, kAccent, true);

    auto* controller = root->AddComponent<DailyRewardController>();
    controller->dailyRewardPopup = root;
    controller->buttonYellow = "sprites/settings/button_yellow.svg";
    controller->buttonGrey = "sprites/settings/button_grey.svg";
    controller->collectSound = ActorArt::RewardSound();
    Ref<DailyRewardController> ref(controller);

    Button* collect =
        ButtonWithLabel(box, "CollectButton", "COLLECT", {-160, -160}, {280, 84}, kGreen, 32);
    Bind(collect, ref, &DailyRewardController::CollectDailyReward);

    // The 2X control: grey until an advertisement is ready, then yellow; pressable either way.
    Button* twice = ButtonWithLabel(box, "Collect2XButton", "2X  WATCH AD", {160, -160}, {280, 84},
                                    Color::White(), 28);
    // Dark letters: white ones vanish on the yellow.
    twice->GetObject().FindChild("Text")->GetComponent<Text>()->color = kNight;
    // The controller gets this same Image, so changing its sprite recolours the button. White tint
    // lets the sprite's own yellow or grey show, which is why the button is not given a colour
    // like the others.
    auto* twiceImage = twice->GetObject().GetComponent<Image>();
    twiceImage->sprite = controller->buttonGrey;
    controller->dailyReward2XButton = twiceImage;
    Bind(twice, ref, &DailyRewardController::CollectDailyReward2X);

    Button* close = ButtonWithLabel(box, "CloseButton", "X", {292, 192}, {64, 64}, kRed, 32);
    Bind(close, ref, &DailyRewardController::CloseDailyReward);

    root->SetActive(false);
    return controller;
}
