/*
 * Builds the start-up screen's object tree and hands its parts to a GameLoader, which later shows,
 * hides and fills them. The canvas, the progress group and the hero choice are created first,
 * whatever must not show yet is switched off, and the loader's fields are wired at the end. The
 * start-up sequence itself runs in the loader, which reads those fields, so they have to be set
 * before it starts. The hero cards and their controls hang under two separate objects that are
 * switched together.
 */
#include "content/BootScene.h"

#include "content/GameLoader.h"
#include "content/GameServiceObjects.h"
#include "content/looks/ReadyMadeHero.h"
#include "content/services/ServiceObjects.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "looks/CharacterAppearance.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
using ChooseYourHero::CharacterName;

// One ready-made hero: a card with the figure and its name, and its choose control.
void BuildHeroCard(Object* tab, Object* buttons, CharacterName name, const std::string& id,
                   float x) {
    const std::string title = CharacterAppearance::ButtonName(name);

    Image* card = Panel(tab, id, {x, 5}, {320, 390}, Color{0.16f, 0.20f, 0.34f, 1.0f});
    Object* hero = Object::Create("Hero", &card->GetObject());
    CharacterAppearance* appearance = BuildReadyMadeHero(*hero, name);
    auto* view =
        Box(&card->GetObject(), "View", {0, 22}, {300, 330})->AddComponent<CharacterView>();
    // The Character comes from BuildReadyMadeHero, so this lookup has to follow that call.
    view->character = hero->GetComponent<Character>();
    // Centre the hero with its gun, not its feet.
    view->focus = {0.3f, -0.05f};
    view->viewHeight = 2.6f;
    Label(&card->GetObject(), "Name", title, 30, {0, -165}, {300, 44}, kAccent, true);

    // The control has a different parent from its card but shares the card's x, and both parents
    // are centred on x 0, so it lines up with the card. For the id Female it is named
    // ChooseFemale.
    Button* choose =
        ButtonWithLabel(buttons, "Choose" + id, "CHOOSE", {x, 0}, {280, 76}, kGreen, 34);
    // The handler keeps a Ref and tests it on each click, so a press after the hero is gone does
    // nothing.
    Ref<CharacterAppearance> chosen(appearance);
    ClickAction::Bind(*choose, [chosen] {
        if (CharacterAppearance* a = chosen.Get()) a->SelectCharacter();
    });
}

// The first-run hero choice: the three ready-made heroes side by side, each with its control.
void BuildChooseYourHero(Object* canvas, GameLoader& loader) {
    // Opaque, so the screen's title does not show through behind the heroes.
    Image* tab = Panel(canvas, "ChooseYourHeroTab", {0, 0}, {1120, 560},
                       Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
    Label(&tab->GetObject(), "Title", "CHOOSE YOUR HERO", 48, {0, 235}, {1000, 70}, kAccent, true);
    Object* buttons = Box(canvas, "ButtonsCanvas", {0, -232}, {1120, 90});
    // Card centres stand 365 apart and a card is 320 wide, which leaves 45 between neighbours. The
    // outer edges reach 365 + 160 = 525, inside the tab's half width of 560.
    const struct {
        CharacterName name;
        const char* id;
        float x;
    } heroes[] = {{CharacterName::Female, "Female", -365.0f},
                  {CharacterName::Adventurer, "Adventurer", 0.0f},
                  {CharacterName::Evil, "Evil", 365.0f}};
    for (const auto& h : heroes) BuildHeroCard(&tab->GetObject(), buttons, h.name, h.id, h.x);
    // Both start hidden; GameLoader shows them together when no finished tutorial is stored.
    tab->GetObject().SetActive(false);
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

    Text* init = Label(canvas, "InitializingText", "Initializing the game...", 34, {0, -40},
                       {900, 60}, kText);
    Object* sliderGroup = Box(canvas, "LoadingSlider", {0, -160}, {800, 120});
    Slider* slider = Bar(sliderGroup, "Bar", {0, 20}, {760, 36}, kGreen);
    Text* loadingText =
        Label(sliderGroup, "LoadingText", "Loading...0%", 30, {0, -35}, {760, 50}, kText);
    sliderGroup->SetActive(false);  // shown once a scene starts loading

    // Needs the loader to exist already, because the tab and the parent of the controls are stored
    // in it.
    BuildChooseYourHero(canvas, *loader);
    // Last, so the no-connection message covers everything else.
    Object* panel = Fill(canvas, "CanvasPanel");

    loader->canvasPanel = panel;
    loader->loadingSlider = slider;
    loader->loadingText = loadingText;
    loader->initializingTheGameTextObject = &init->GetObject();
    loader->loadingSliderObject = sliderGroup;
    // The services are handed over as objects to instantiate later; the loader creates them in its
    // own start-up order.
    loader->gameConfigObject = GameConfigObject();
    loader->gameController = GameControllerObject();
    loader->networkServiceObject = NetworkServiceObject();
    loader->productAnalyticsObject = ProductAnalyticsObject();
    loader->noConnectionError = NoConnectionErrorMessage();
    loader->advertisementServiceObject = AdvertisementServiceObject();
    loader->attributionServiceObject = AttributionServiceObject();
}
