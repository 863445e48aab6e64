#include "content/BootScene.h"

#include "content/GameServiceObjects.h"
#include "content/services/ServiceObjects.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "core/GameLoader.h"
#include "looks/CharacterAppearance.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
// The hero choice, until the ready-made heroes are drawn: a card and a way on.
void BuildChooseYourHero(Object* canvas, GameLoader& loader) {
    Image* tab = Panel(canvas, "ChooseYourHeroTab", {0, 20}, {900, 460}, kPanel);
    Label(&tab->GetObject(), "Title", "CHOOSE YOUR HERO", 48, {0, 170}, {860, 70}, kAccent, true);
    Label(&tab->GetObject(), "Hint", "Three heroes are on their way. Until they land, take the scout.",
          26, {0, 60}, {860, 60}, kText);
    tab->GetObject().SetActive(false);

    Object* buttons = Box(canvas, "ButtonsCanvas", {0, -140}, {900, 120});
    Button* choose = ButtonWithLabel(buttons, "Choose", "CHOOSE", {0, 0}, {320, 90}, kGreen, 36);
    ClickAction::Bind(*choose, [] { CharacterAppearance::ChooseCharacter.Raise(); });
    buttons->SetActive(false);

    loader.chooseYourHeroTab = &tab->GetObject();
    loader.buttonsCanvas = buttons;
}
}  // namespace

void BuildBootScene(SceneBuild&) {
    Object* canvas = Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Label(canvas, "Title", "ORBIT RAID", 96, {0, 200}, {1000, 130}, kAccent, true);

    Object* loaderObject = Object::Create("GameLoader");
    auto* loader = loaderObject->AddComponent<GameLoader>();

    Text* init = Label(canvas, "InitializingText", "Initializing the game...", 34, {0, -40}, {900, 60}, kText);
    Object* sliderGroup = Box(canvas, "LoadingSlider", {0, -160}, {800, 120});
    Slider* slider = Bar(sliderGroup, "Bar", {0, 20}, {760, 36}, kGreen);
    Text* loadingText = Label(sliderGroup, "LoadingText", "Loading...0%", 30, {0, -35}, {760, 50}, kText);
    sliderGroup->SetActive(false);  // shown once a scene starts loading

    BuildChooseYourHero(canvas, *loader);
    // Last, so the no-connection message covers everything else.
    Object* panel = Fill(canvas, "CanvasPanel");

    loader->canvasPanel = panel;
    loader->loadingSlider = slider;
    loader->loadingText = loadingText;
    loader->initializingTheGameTextObject = &init->GetObject();
    loader->loadingSliderObject = sliderGroup;
    loader->gameConfigObject = GameConfigObject();
    loader->gameController = GameControllerObject();
    loader->networkServiceObject = NetworkServiceObject();
    loader->productAnalyticsObject = ProductAnalyticsObject();
    loader->noConnectionError = NoConnectionErrorMessage();
    loader->attributionServiceObject = AttributionServiceObject();
}
