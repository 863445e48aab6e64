/*
 * Builds the level map: a sideways scrolling strip for pages of seven levels, with a top bar, a
 * play button, a tutorial finger and loading panels fixed over it. The pages are not made here;
 * MapController receives templates for the first page, later pages and the locked planet, along
 * with the container they go in. Each page records its level items in a MapBgView, through which
 * the controller can reach them. The bar and play callbacks hold a plain pointer to the
 * controller, so it has to live as long as those buttons.
 */
#include "content/map/MapScene.h"

#include "content/hub/MenuMusic.h"

#include <cmath>

#include "content/GameServiceObjects.h"
#include "content/hub/HubWidgets.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/LevelStageListItem.h"
#include "hub/MapController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Focus.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;
using Map::MapController;

namespace {
constexpr float kPageWidth = 1280.0f;
constexpr float kPageHeight = 720.0f;

// Where the seven levels of a page sit, in path order: a road that climbs and dips.
Vec2 PathPoint(int i) {
    // The index must be 0 to 6, one height per level. The x positions run from -520 to -520 + 6 ×
    // 173 = 518, almost evenly about the page's centre.
    const float ys[] = {-110, 50, -50, 130, 0, 160, -80};
    return {-520.0f + i * 173.0f, ys[i]};
}

// Builds the glow, number, boss label, tick and stars together and stores them in the item, which
// decides what to show. The finished object is handed back through `slot`.
void LevelItem(Object* page, int index, Ref<Object>& slot) {
    Object* o = Box(page, "LevelItem" + std::to_string(index + 1), PathPoint(index), {128, 128});
    auto* item = o->AddComponent<LevelStageListItem>();
    Image* glow = Panel(o, "Glow", {0, 0}, {168, 168}, Color{1.0f, 0.85f, 0.3f, 0.9f},
                        "sprites/hub/ring.svg");
    glow->raycastTarget = false;
    item->glow = &glow->GetObject();
    Image* bg =
        Panel(o, "Background", {0, 0}, {118, 118}, Color::White(), "sprites/hub/level_node.svg");
    item->backgroundImage = bg;
    auto* button = o->AddComponent<Button>();
    button->targetGraphic = bg;
    o->AddComponent<Focusable>();
    // The item sits on the same object as its button, so the captured pointer lasts as long as the
    // button does.
    ClickAction::Bind(*button, [item] { item->StageItemClick(); });
    Object* number = Box(o, "LevelNumber", {0, 0}, {118, 118});
    item->levelNumberObject = number;
    item->levelNumberText = Label(number, "Text", "", 48, {0, 0}, {118, 118}, kNight, true);
    // The boss label has the same centre as the number, so the two are kept as separate objects
    // that can be switched one for the other.
    item->bossImage = &Label(o, "Boss", "BOSS", 30, {0, 0}, {118, 60}, kRed, true)->GetObject();
    Image* check = Panel(o, "Checkmark", {44, 44}, {40, 40}, kGreen, "sprites/hub/dot.svg");
    Label(&check->GetObject(), "Text", "\u2713", 28, {0, 0}, {40, 40}, kText, true);
    item->iconCheckmark = &check->GetObject();
    Object* stars = Box(o, "AllStars", {0, -86}, {130, 40});
    item->allStars = stars;
    // Pointers to the three fields let one loop fill them. Stars stand at x = -40, 0 and 40, and
    // the dark slot behind each stays in place when its bright star is hidden.
    Ref<Object>* s[] = {&item->star1, &item->star2, &item->star3};
    for (int k = 0; k < 3; ++k) {
        Panel(stars, "Slot" + std::to_string(k + 1), {(k - 1) * 40.0f, 0}, {34, 34},
              Color{0.05f, 0.06f, 0.12f, 0.9f}, "levels/ui/star.svg");
        Image* star = Panel(stars, "Star" + std::to_string(k + 1), {(k - 1) * 40.0f, 0}, {34, 34},
                            kAccent, "levels/ui/star.svg");
        *s[k] = &star->GetObject();
    }
    // This has to come after the item's last image is made, or later ones would still catch taps.
    // The background alone keeps taking them, for the button.
    for (Image* i : o->GetComponentsInChildren<Image>(true))
        if (i != bg) i->raycastTarget = false;
    // The three states share one picture and differ in tint.
    item->activeImage = {"sprites/hub/level_node.svg", kAccent};
    item->completedImage = {"sprites/hub/level_node.svg", kGreen};
    item->notCompletedImage = {"sprites/hub/level_node.svg", Color{0.36f, 0.40f, 0.56f, 1.0f}};
    slot = o;
}

void Page(Object& root, bool first) {
    auto* rt = root.AddComponent<RectTransform>();
    rt->sizeDelta = {kPageWidth, kPageHeight};
    root.AddComponent<Image>()->color = Color{0.07f, 0.09f, 0.18f, 1.0f};
    auto* bg = root.AddComponent<Map::MapBgView>();
    // A few fixed stars so the pages do not look empty.
    for (int i = 0; i < 24; ++i) {
        // The remainders scatter the stars without random numbers, so each page gets the same sky.
        // Star 5 has x = 1315 mod 1280 - 640 = -605 and y = 745 mod 520 - 250 = -25.
        float x = std::fmod(i * 263.0f, kPageWidth) - kPageWidth / 2;
        float y = std::fmod(i * 149.0f, 520.0f) - 250.0f;
        Image* s = Panel(&root, "Star" + std::to_string(i), {x, y}, {6, 6}, Color{1, 1, 1, 0.35f},
                         "sprites/hub/dot.svg");
        s->raycastTarget = false;
    }
    // The road between the levels, and on to the next page.
    for (int i = 0; i < 7; ++i) {
        // The last road aims at the first level of the next page. That level lies at x = -520 on
        // its own page, which is 1280 - 520 = 760 here, or 640 + 120, at the same height of -110.
        // Moving the first path point means changing this end too.
        Vec2 a = PathPoint(i), b = i < 6 ? PathPoint(i + 1) : Vec2{kPageWidth / 2 + 120, -110};
        // Four dots at 0.2, 0.4, 0.6 and 0.8 of the way leave both ends free for the level items.
        for (int d = 1; d < 5; ++d) {
            float t = d / 5.0f;
            Image* dot = Panel(&root, "Road" + std::to_string(i * 5 + d),
                               {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, {16, 16},
                               Color{0.55f, 0.62f, 0.85f, 0.55f}, "sprites/hub/dot.svg");
            dot->raycastTarget = false;
        }
    }
    // Later pages leave planetNameText unset, so code that uses it has to allow for that.
    if (first)
        bg->planetNameText = Label(&root, "PlanetNameText", "", 44, {-340, 200}, {560, 60}, kAccent,
                                   true, TextAlign::MiddleLeft);
    // The list gets its full size first, because LevelItem writes through a reference to an
    // element and growing the list would move the elements.
    bg->levelItems.resize(7);
    for (int i = 0; i < 7; ++i) LevelItem(&root, i, bg->levelItems[i]);
}

Prefab TeaserPrefab() {
    return {
        "LockedPlanet", [](Object& root) {
            auto* rt = root.AddComponent<RectTransform>();
            rt->sizeDelta = {640, kPageHeight};
            root.AddComponent<Image>()->color = Color{0.05f, 0.06f, 0.13f, 1.0f};
            auto* v = root.AddComponent<Map::LockedPlanetView>();
            Label(&root, "Caption", "NEXT PLANET", 26, {0, 210}, {560, 40}, kText, true);
            v->planetImageObject = Panel(&root, "PlanetImage", {0, 20}, {280, 280}, Color::White());
            v->planetNameTextField =
                Label(&root, "Name", "", 40, {0, -160}, {560, 60}, kAccent, true);
            // The cover is slightly larger than the planet picture, 300 against 280, and carries
            // both texts as children, so switching off this one object uncovers the planet.
            Image* lock =
                Panel(&root, "NotAvailable", {0, 20}, {300, 300}, Color{0.02f, 0.03f, 0.07f, 0.7f});
            Label(&lock->GetObject(), "Locked", "LOCKED", 40, {0, 30}, {280, 60}, kRed, true);
            Text* todo = Label(&lock->GetObject(), "TodoText", "", 22, {0, -50}, {280, 90}, kText);
            todo->wrap = true;
            v->notAvailable = &lock->GetObject();
            v->todoText = todo;
        }};
}
}  // namespace

void BuildMapScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Object* controllerObject = Object::Create("MapController");
    auto* c = controllerObject->AddComponent<MapController>();
    c->canvasPanel = canvas;
    c->noConnectionError = NoConnectionErrorMessage();

    Object* view = Fill(canvas, "MapView");
    view->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->wheelStep = 320.0f;
    Object* content = Box(view, "LevelsMap", {0, 0}, {kPageWidth, kPageHeight});
    auto* rt = content->GetComponent<RectTransform>();
    // Anchoring and pivoting the strip at its left edge makes added width extend to the right,
    // with the first page staying at the start.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.5f};
    content->AddComponent<HorizontalLayout>();
    scroll->content = rt;
    c->levelsMapContainer = content;
    // The two templates share Page and differ in the flag that adds the planet's name.
    c->mapBgFirst = {"MapBgFirst", [](Object& root) { Page(root, true); }};
    c->mapBg = {"MapBg", [](Object& root) { Page(root, false); }};
    c->lockedPlanetPrefab = TeaserPrefab();

    MapController* map = c;
    Image* bar = Panel(canvas, "TopBar", {0, 315}, {1280, 90}, kPanel);
    Object* b = &bar->GetObject();
    Button* back = HubWidgets::Control(b, "BackButton", "BACK", {-530, 0}, {200, 66},
                                       Color{0.22f, 0.27f, 0.45f, 1.0f}, 30,
                                       [map] { map->OnMainMenuButtonClicked(); });
    Label(b, "Hint", "Tap a level, tap it again or PLAY to start", 22, {-100, 0}, {560, 40}, kText);
    c->coinsText = HubWidgets::Amount(b, "Coins", "sprites/actors/coin.svg", {360, 0}, kAccent);
    c->gemsText = HubWidgets::Amount(b, "Gems", "levels/ui/gem.svg", {545, 0}, kGreen);
    Button* play = HubWidgets::Control(canvas, "PlayButton", "PLAY", {0, 0}, {240, 120}, kGreen, 52,
                                       [map] { map->OnPlayButtonClicked(); });
    auto* prt = play->GetObject().GetComponent<RectTransform>();
    // Anchors and pivot in the bottom right corner keep the button 24 units from the right edge
    // and 20 from the bottom at any canvas width.
    prt->anchorMin = prt->anchorMax = prt->pivot = {1.0f, 0.0f};
    prt->anchoredPosition = {-24, 20};
    c->hiddenWhileLoading = {Ref<Object>(&bar->GetObject()), Ref<Object>(&play->GetObject())};
    (void)back;

    Object* finger = HubWidgets::Finger(canvas, true);
    auto* frt = finger->GetComponent<RectTransform>();
    frt->anchorMin = frt->anchorMax = frt->pivot = {1.0f, 0.0f};
    // Measured from the same corner, the play button covers x from -264 to -24 and y from 20 to
    // 140, so this point lies on it. Move the finger along with the button.
    frt->anchoredPosition = {-99, 65};
    c->TutorialFingerHandle = finger;
    c->loadingGeneral = HubWidgets::AdLoadingPanel(canvas);
    Text* loadingText = nullptr;
    Slider* loadingSlider = nullptr;
    // LoadingGroup hands back its text and slider through the two pointers, so they are read after
    // the call. The group itself serves as both the loading group and its background.
    Object* group = HubWidgets::LoadingGroup(canvas, &loadingText, &loadingSlider);
    c->loadingGroup = group;
    c->loadingBg = group;
    c->loadingText = loadingText;
    c->loadingSlider = loadingSlider;
}
