/*
 * Builds the level selection scene: a sideways row of level entries, a top bar with a back button
 * and a wallet, and a rewards popup with play and close buttons. The row starts empty: the
 * controller gets the level prefab and the content object, and LevelRowDrag gets that same content
 * object. A click on an entry goes to its own LevelStage, while the other buttons call the
 * LevelController through a Ref that is tested for null on each click.
 */
#include "content/classic/ClassicScenes.h"
#include "content/hub/MenuMusic.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/SelectLevel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr float kEntryWidth = 180.0f;
constexpr Color kPath{0.30f, 0.34f, 0.50f, 1.0f};

Prefab LevelPrefab() {
    return {
        "Level", [](Object& root) {
            auto* rt = root.AddComponent<RectTransform>();
            // Anchored to the middle of the parent's left edge, so an entry's x counts from where
            // the row begins and does not shift when the content gets wider.
            rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
            rt->sizeDelta = {kEntryWidth, 360};
            Object* path = Box(&root, "Path", {0, 0}, {kEntryWidth, 360});
            // A side stub is 45 wide and centred 67.5 from the middle, so the left one spans -90
            // to -45. It reaches the entry's edge, where the stub of a neighbour placed 180 away
            // continues it, and its inner end overlaps the 110 wide button by 10.
            Panel(path, "Path_Left", {-kEntryWidth * 0.375f, 0}, {kEntryWidth * 0.25f, 14}, kPath);
            Panel(path, "Path_Right", {kEntryWidth * 0.375f, 0}, {kEntryWidth * 0.25f, 14}, kPath);
            Panel(path, "Path_Top", {0, 80}, {14, 70}, kPath);
            Panel(path, "Path_Bottom", {0, -80}, {14, 70}, kPath);
            Object* stage = Box(&root, "Stage", {0, 0}, {kEntryWidth, 360});
            Panel(stage, "LargeCoins", {0, 135}, {64, 64}, Color::White(),
                  "sprites/actors/coin.svg")
                ->raycastTarget = false;
            Image* button = Panel(stage, "LevelButton", {0, 0}, {110, 110}, Color::White());
            // The LevelStage sits on the button, not on the entry's root, so a lookup on the root
            // object alone does not find it.
            auto* level = button->GetObject().AddComponent<LevelStage>();
            Ref<LevelStage> ref(level);
            ClickAction::Bind(*button->GetObject().AddComponent<Button>(), [ref] {
                if (LevelStage* s = ref.Get()) s->OnLevelClick();
            });
            Object* b = &button->GetObject();
            // 94 inside 110 leaves a frame 8 wide in which the button's own image shows, so
            // tinting that image colours the frame.
            Panel(b, "Inner", {0, 0}, {94, 94}, kPanel)->raycastTarget = false;
            Label(b, "Text", "", 44, {0, 0}, {100, 60}, kText, true);
            Panel(b, "Checkmark", {40, 40}, {36, 36}, Color::White(), "sprites/looks/check.svg")
                ->raycastTarget = false;
            // A text label in spite of its name, centred on the same spot as Text; the two overlap
            // if both are shown with text in them.
            Label(b, "Image_Boss", "BOSS", 30, {0, 0}, {100, 50}, kRed, true);
            Panel(stage, "LargeGems", {0, -135}, {64, 64}, Color::White(), "sprites/looks/gem.svg")
                ->raycastTarget = false;
        }};
}
}  // namespace

void BuildSelectLevelScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    auto* c = Object::Create("LevelController")->AddComponent<LevelController>();
    Ref<LevelController> ref(c);
    c->levelPrefab = LevelPrefab();

    // The row of levels across the screen, dragged sideways.
    Image* panel = Panel(canvas, "ScrollRectPanel", {0, 10}, {1280, 380}, Color{0, 0, 0, 0});
    Object* content = Object::Create("Content", &panel->GetObject());
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = crt->anchorMax = {0.0f, 0.5f};
    // With the pivot on the left edge too, widening the content extends it to the right only: at
    // 900 wide it runs from 0 to 900, where a centred pivot would give -450 to 450.
    crt->pivot = {0.0f, 0.5f};
    crt->sizeDelta = {kEntryWidth, 360};
    panel->GetObject().AddComponent<LevelRowDrag>()->content = content;
    c->scrollRectPanel = &panel->GetObject();
    c->levelsScrollViewContent = content;

    Image* bar = Panel(canvas, "TopBar", {0, 320}, {1280, 80}, kPanel);
    Object* top = &bar->GetObject();
    Button* back = ButtonWithLabel(top, "BackButton", "BACK", {-540, 0}, {180, 60}, kRed, 30);
    ClickAction::Bind(*back, [ref] {
        if (auto* l = ref.Get()) l->OnBackButtonClicked();
    });
    c->backButton = &back->GetObject();
    c->worldNameText = Label(top, "WorldNameText", "", 44, {-160, 0}, {460, 70}, kAccent, true);
    Button* wallet = ButtonWithLabel(top, "Wallet", "", {420, 0}, {380, 60}, kPanel, 20);
    ClickAction::Bind(*wallet, [ref] {
        if (auto* l = ref.Get()) l->OnGemsOrCoinsClicked();
    });
    // Icons and amounts are children of the wallet button, so the whole area acts as one control;
    // the icons are no raycast targets and leave the click to it.
    Object* w = &wallet->GetObject();
    Panel(w, "CoinIcon", {-160, 0}, {40, 40}, Color::White(), "sprites/actors/coin.svg")
        ->raycastTarget = false;
    c->coinsAmountText = Label(w, "CoinsAmountText", "", 30, {-80, 0}, {110, 50}, kAccent, true,
                               TextAlign::MiddleLeft);
    Panel(w, "GemIcon", {40, 0}, {40, 40}, Color::White(), "sprites/looks/gem.svg")->raycastTarget =
        false;
    c->gemsAmountText = Label(w, "GemsAmountText", "", 30, {110, 0}, {100, 50}, kGreen, true,
                              TextAlign::MiddleLeft);

    // The rewards of the chosen level, and its play control.
    Image* popup = Panel(canvas, "RewardsPopup", {0, -265}, {760, 150}, kPanel);
    Object* p = &popup->GetObject();
    c->popupTitleText = Label(p, "Title", "", 36, {-230, 30}, {260, 50}, kAccent, true);
    // Both reward boxes name their children Icon and Text, so a search by name has to start at the
    // box, not at the popup.
    Object* gems = Box(p, "RewardsGems", {-130, -30}, {160, 50});
    Panel(gems, "Icon", {-50, 0}, {36, 36}, Color::White(), "sprites/looks/gem.svg");
    Label(gems, "Text", "", 30, {20, 0}, {100, 50}, kGreen, true, TextAlign::MiddleLeft);
    Object* coins = Box(p, "RewardsCoins", {-310, -30}, {160, 50});
    Panel(coins, "Icon", {-50, 0}, {36, 36}, Color::White(), "sprites/actors/coin.svg");
    Label(coins, "Text", "", 30, {20, 0}, {100, 50}, kAccent, true, TextAlign::MiddleLeft);
    c->rewardsGems = gems;
    c->rewardsCoins = coins;
    Button* play = ButtonWithLabel(p, "PlayButton", "PLAY", {150, 0}, {220, 80}, kGreen, 36);
    ClickAction::Bind(*play, [ref] {
        if (auto* l = ref.Get()) l->OnPlayButtonClicked();
    });
    c->playButton = &play->GetObject();
    Button* close = ButtonWithLabel(p, "CloseButton", "X", {330, 40}, {56, 56}, kRed, 30);
    ClickAction::Bind(*close, [ref] {
        if (auto* l = ref.Get()) l->OnRewardsPopupCloseClicked();
    });
    // The popup leaves this builder active, so it shows until something switches it off.
    c->rewardsPopup = p;
}
