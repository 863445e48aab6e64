/*
 * Builds a screen with a title, a short explanation and a single CONTINUE button. The choice is
 * not made on this screen: the button calls ShowAppTrackingRequest() on an IOSTrackingController,
 * which lives on an object of its own outside the canvas.
 */
#include "content/TrackingConsentScene.h"

#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "monetisation/TrackingConsent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

void BuildTrackingConsentScene(SceneBuild&) {
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Label(canvas, "Title", "ORBIT RAID", 72, {0, 250}, {1000, 100}, kAccent, true);

    auto* controller =
        Object::Create("IOSTrackingController")->AddComponent<IOSTrackingController>();
    Ref<IOSTrackingController> ref(controller);

    Image* panel = Panel(canvas, "ConsentPanel", {0, -40}, {920, 420}, kPanel);
    Object* p = &panel->GetObject();
    Label(p, "Heading", "Ads that fit you", 42, {0, 160}, {820, 60}, kText, true);
    Text* text = Label(p, "Text",
                       "Orbit Raid is free to play thanks to ads. Next, you can choose whether "
                       "the game may use your device's advertising identifier to show you ads "
                       "that fit you and to see which ads brought you here. Either way, every "
                       "level and reward stays the same.",
                       28, {0, 35}, {820, 180}, kText);
    // The explanation is one long string with no line breaks, so it needs wrapping to stay within
    // its 820 units.
    text->wrap = true;
    Button* next =
        ButtonWithLabel(p, "ContinueButton", "CONTINUE", {0, -145}, {300, 76}, kGreen, 34);
    // Goes through a Ref because the button does not own the controller; if that is gone, the
    // click does nothing.
    ClickAction::Bind(*next, [ref] {
        if (IOSTrackingController* c = ref.Get()) c->ShowAppTrackingRequest();
    });
}
