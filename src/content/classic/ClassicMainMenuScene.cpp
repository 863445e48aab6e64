/*
 * Builds the classic menu scene in code: a top bar with level and currency, a row of planet cards
 * and five buttons along the bottom. The controller is created first; the widgets it has to update
 * are then stored in its fields, and their value texts start out empty. The planet cards are not
 * made here: the controller receives the planet records, a prefab and the parent row, whose
 * RowLayout places the active children. Clicks reach the card's entry or the controller through
 * Ref handles.
 */
#include "content/ContentRecords.h"
#include "content/classic/ClassicScenes.h"
#include "content/classic/RowLayout.h"
#include "content/hub/MenuMusic.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/ClassicMainMenu.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr Color kCard{0.16f, 0.20f, 0.34f, 1.0f};

// The builder function captures nothing and works only on the root it is given, so a card's click
// handler holds that card's own entry. The entry gets no pointers to the parts made below; check
// PlanetEntry before renaming or reordering them.
Prefab PlanetPrefab() {
    return {"Planet", [](Object& root) {
                root.AddComponent<RectTransform>()->sizeDelta = {260, 330};
                auto* entry = root.AddComponent<PlanetEntry>();
                Image* bg = Panel(&root, "Card", {0, 0}, {260, 330}, kCard);
                bg->GetObject().GetComponent<RectTransform>()->Stretch();
                Ref<PlanetEntry> ref(entry);
                ClickAction::Bind(*bg->GetObject().AddComponent<Button>(), [ref] {
                    if (PlanetEntry* e = ref.Get()) e->OnClick();
                });
                // The strip covers y -163 to -153, just inside the card's lower edge at -165. Like
                // the picture and the lock it is no raycast target, so a click on it goes to the
                // card's button.
                Panel(&root, "Select", {0, -158}, {240, 10}, kAccent)->raycastTarget = false;
                Panel(&root, "Planet_Image", {0, 40}, {200, 200}, Color::White())->raycastTarget =
                    false;
                Panel(&root, "Icon_Lock", {0, 40}, {80, 80}, Color::White(),
                      "sprites/looks/lock.svg")
                    ->raycastTarget = false;
                Label(&root, "Text_Planet_Name", "", 30, {0, -90}, {250, 40}, kText, true);
                Label(&root, "Text_Required_Level", "", 24, {0, -128}, {250, 34}, kRed, true);
            }};
}
}  // namespace

void BuildClassicMainMenuScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    auto* c = Object::Create("MainMenuController")->AddComponent<MainMenuController>();
    Ref<MainMenuController> ref(c);
    c->planetsCollection = ContentRecords::Get().planets;
    c->planetPrefab = PlanetPrefab();

    Image* bar = Panel(canvas, "TopBar", {0, 320}, {1280, 80}, kPanel);
    Object* top = &bar->GetObject();
    Label(top, "LevelLabel", "LVL", 26, {-580, 0}, {70, 50}, kText, true);
    c->userLevelText = Label(top, "UserLevelText", "", 34, {-520, 0}, {60, 50}, kAccent, true);
    c->userLevelSlider = Bar(top, "UserLevelSlider", {-340, 0}, {260, 24}, kGreen);
    c->userLevelProgressText =
        Label(top, "UserLevelProgressText", "", 22, {-340, -26}, {260, 26}, kText);
    Panel(top, "CoinIcon", {300, 0}, {40, 40}, Color::White(), "sprites/actors/coin.svg");
    c->coinsAmountText = Label(top, "CoinsAmountText", "", 30, {380, 0}, {110, 50}, kAccent, true,
                               TextAlign::MiddleLeft);
    Panel(top, "GemIcon", {490, 0}, {40, 40}, Color::White(), "sprites/looks/gem.svg");
    c->gemsAmountText = Label(top, "GemsAmountText", "", 30, {560, 0}, {100, 50}, kGreen, true,
                              TextAlign::MiddleLeft);
    Label(canvas, "Title", "ORBIT RAID", 64, {0, 215}, {900, 90}, kAccent, true);

    Object* planets = Box(canvas, "Planets", {0, 0}, {1200, 330});
    // Three cards take 3 * 260 + 2 * 30 = 840, so the centred row starts at x = -420 and the first
    // card's centre is at -290. Four cards take 1130 and still fit the 1200 wide box; five would
    // take 1420.
    planets->AddComponent<RowLayout>()->spacing = 30.0f;
    c->planetsParent = planets;

    const struct {
        const char* name;
        const char* label;
        float x;
        Color color;
        void (MainMenuController::*action)();
    } buttons[] = {
        {"WeaponsButton", "WEAPONS", -470, kCard, &MainMenuController::OnWeaponsEditorClicked},
        {"LooksButton", "LOOKS", -235, kCard, &MainMenuController::OnLooksEditorButtonClick},
        {"PlayButton", "PLAY", 0, kGreen, &MainMenuController::OnPlayButtonClicked},
        {"ShopButton", "SHOP", 235, kCard, &MainMenuController::OnShopClicked},
        {"StatsButton", "STATS", 470, kCard, &MainMenuController::OnStatsClicked}};
    for (const auto& b : buttons) {
        // Copied out of the table because the handler is called after this function has returned,
        // when `buttons` and `b` are gone.
        auto action = b.action;
        ClickAction::Bind(
            *ButtonWithLabel(canvas, b.name, b.label, {b.x, -270}, {210, 80}, b.color, 32),
            [ref, action] {
                if (MainMenuController* m = ref.Get()) (m->*action)();
            });
    }
}
