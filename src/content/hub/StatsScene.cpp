/*
 * Builds the stats screen in one pass and gives a single StatsController pointers to the pieces it
 * works with: the hero card, the text block and the parts of the loading cover. No statistic is
 * read here, so the text block starts empty.
 */
#include "content/hub/StatsScene.h"

#include "content/hub/MenuMusic.h"
#include "content/looks/HeroFigure.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/StatsController.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

void BuildStatsScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Label(canvas, "Title", "STATS", 60, {0, 300}, {600, 80}, kAccent, true);

    auto* controller = Object::Create("StatsController")->AddComponent<StatsController>();

    // The hero figure on a card at the left, wearing what is equipped.
    Image* card = Panel(canvas, "PlayerCard", {-330, -30}, {400, 520}, kPanel);
    Object* hero = Object::Create("Hero", &card->GetObject());
    BuildHeroFigure(*hero);
    // The hero object starts bare, so BuildHeroFigure has to run before its Character is looked up
    // for the view.
    auto* view = Box(&card->GetObject(), "View", {0, 0}, {380, 500})->AddComponent<CharacterView>();
    view->character = hero->GetComponent<Character>();
    view->focus = {0.3f, -0.05f};
    view->viewHeight = 2.7f;
    // Hero and view are both children of the card, so this one reference reaches both.
    controller->playerObject = &card->GetObject();

    // The text block at the right.
    Image* panel = Panel(canvas, "StatsPanel", {240, -30}, {680, 520}, kPanel);
    Text* stats = Label(&panel->GetObject(), "PlayerStatsText", "", 27, {20, 0}, {620, 500}, kText,
                        false, TextAlign::MiddleLeft);
    stats->wrap = true;
    controller->playerStatsText = stats;

    Button* back = ButtonWithLabel(canvas, "CloseButton", "BACK", {-520, 300}, {200, 72}, kRed, 32);
    Ref<StatsController> ref(controller);
    // The Ref is resolved at each click; if the controller is gone, the click does nothing.
    ClickAction::Bind(*back, [ref] {
        if (StatsController* c = ref.Get()) c->OnCloseButtonClicked();
    });

    Object* cover = BuildLoadingCover(canvas);
    controller->loadingPanel = cover;
    // These names must match the children that BuildLoadingCover makes.
    controller->loadingText = cover->FindChild("LoadingText")->GetComponent<Text>();
    controller->loadingSlider = cover->FindChild("LoadingSlider")->GetComponent<Slider>();
}
