/*
 * Assembles the classic looks editor: a hero preview on the left, three tabs of item slots on the
 * right, and a buy or save bar along the bottom. The hero and the LooksEditorController come
 * first, because the later pieces are stored in the controller's fields or call back into it. Each
 * tab then gets a grid whose slots are filled from the catalogue and listed in the controller,
 * while TapMenuController receives the grids and their focus marks. Clicks go through Ref handles
 * that are checked before use, so a button does nothing once its controller is gone.
 */
#include <string>

#include "content/ContentRecords.h"
#include "content/classic/ClassicScenes.h"
#include "content/hub/MenuMusic.h"
#include "content/looks/HeroFigure.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "core/GameController.h"
#include "looks/ClassicLooksEditor.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr Color kCard{0.16f, 0.20f, 0.34f, 1.0f};
constexpr Vec2 kSlot{160.0f, 130.0f};

// The classic grids carry the items the classic name table knows, priced as in the catalogue.
const LooksItemParameters* CatalogueItem(const std::string& name) {
    // Compares the full name, case included, and the first match wins. Null means the catalogue
    // has no such item; the caller then leaves the slot out.
    for (const LooksItemParameters& i : ContentRecords::Get().looks.LooksItems)
        if (i.verboseName == name) return &i;
    return nullptr;
}

// Builds one slot and copies the item's price and unlock level into it. The index sets the place
// in the grid and is also what a click reports, so it has to match the slot's position in the
// controller's list.
ClothesSlot* BuildSlot(Object* grid, const LooksItemParameters& item, const char* slotType,
                       int index, Ref<LooksEditorController> editor) {
    // Four columns 170 apart, filled row by row with rows 140 apart: index 5 is column 1, row 1,
    // at (-85, 0). With slots of 160 by 130 this leaves a gap of 10 both ways.
    const float x = -255.0f + 170.0f * static_cast<float>(index % 4);
    const float y = 140.0f - 140.0f * static_cast<float>(index / 4);
    Object* root = Box(grid, item.verboseName.c_str(), {x, y}, kSlot);
    auto* slot = root->AddComponent<ClothesSlot>();
    slot->name = item.verboseName;
    slot->slotType = slotType;
    slot->priceCoins = item.priceCoins;
    slot->priceGems = item.priceGems;
    slot->unlockLevel = item.unlockLevel;
    Image* bg = Panel(root, "Slot_Item", {0, 0}, kSlot, kCard);
    Object* s = &bg->GetObject();
    // The decorations on the slot ignore touches, so that a press on them still reaches the button
    // behind.
    Panel(s, "Focus", {0, -61}, {kSlot.x, 8}, kAccent)->raycastTarget = false;
    Image* icon = Panel(s, "Icon", {0, 14}, {80, 80}, Color::White(), item.icon.path);
    icon->raycastTarget = false;
    // Hair icons get a brown tint unless the item's name contains "Style"; items of other types
    // keep their own colours.
    if (item.type == LooksItemParameters::hair &&
        item.verboseName.find("Style") == std::string::npos)
        icon->color = Color{0.2376544f, 0.1144f, 0.0f, 1.0f};
    Panel(s, "SelectedCheck", {58, 44}, {32, 32}, Color::White(), "sprites/looks/check.svg")
        ->raycastTarget = false;
    Panel(s, "Icon_Lock", {0, 14}, {44, 44}, Color::White(), "sprites/looks/lock.svg")
        ->raycastTarget = false;
    // The level text, both currency icons and the price share one row at y -42, and all of them
    // are created whatever the item costs.
    Label(s, "Text_Lv", "", 24, {0, -42}, {150, 30}, kText, true);
    Panel(s, "Icon_Coin", {-30, -42}, {26, 26}, Color::White(), "sprites/actors/coin.svg")
        ->raycastTarget = false;
    Panel(s, "Icon Gem", {-30, -42}, {26, 26}, Color::White(), "sprites/looks/gem.svg")
        ->raycastTarget = false;
    Label(s, "Text_Price", "", 24, {30, -42}, {80, 30}, kAccent, true, TextAlign::MiddleLeft);
    // Captures the index by value and the controller by Ref, since the click comes long after this
    // function has returned.
    ClickAction::Bind(*s->AddComponent<Button>(), [editor, index] {
        if (LooksEditorController* e = editor.Get()) e->OnClothesItemClick(index);
    });
    return slot;
}
}  // namespace

void BuildClassicLooksEditorScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;

    Image* card = Panel(canvas, "HeroCard", {-420, -10}, {380, 480}, kCard);
    Object* hero = Object::Create("Hero", &card->GetObject());
    BuildHeroFigure(*hero);
    auto* view =
        Box(&card->GetObject(), "HeroView", {0, 20}, {360, 400})->AddComponent<CharacterView>();
    // The preview shows the same Character that the controller receives as its player, so changes
    // made to it appear in the view.
    view->character = hero->GetComponent<Character>();
    view->focus = {0.3f, -0.05f};
    view->viewHeight = 2.6f;

    auto* c = Object::Create("LooksEditorController")->AddComponent<LooksEditorController>();
    // Made before any button, as the callbacks below each capture a copy of it.
    Ref<LooksEditorController> ref(c);
    c->player = hero->GetComponent<Character>();
    // This is the whole card around the hero, name text included, not just the figure.
    c->playerObject = &card->GetObject();
    c->itemNameText =
        Label(&card->GetObject(), "ItemNameText", "", 34, {0, -200}, {360, 50}, kText, true);

    Image* bar = Panel(canvas, "TopBar", {0, 320}, {1280, 80}, kPanel);
    Object* top = &bar->GetObject();
    ClickAction::Bind(*ButtonWithLabel(top, "CloseButton", "BACK", {-540, 0}, {180, 60}, kRed, 30),
                      [ref] {
                          if (auto* e = ref.Get()) e->OnLooksEditorCloseButtonClick();
                      });
    Label(top, "Title", "LOOKS EDITOR", 44, {-200, 0}, {420, 70}, kAccent, true);
    ClickAction::Bind(*ButtonWithLabel(top, "ShopButton", "SHOP", {100, 0}, {160, 60}, kGreen, 28),
                      [ref] {
                          if (auto* e = ref.Get()) e->OpenShop();
                      });
    Panel(top, "CoinIcon", {260, 0}, {40, 40}, Color::White(), "sprites/actors/coin.svg");
    c->coinsText =
        Label(top, "CoinsText", "", 30, {340, 0}, {110, 50}, kAccent, true, TextAlign::MiddleLeft);
    Panel(top, "GemIcon", {460, 0}, {40, 40}, Color::White(), "sprites/looks/gem.svg");
    c->gemsText =
        Label(top, "GemsText", "", 30, {530, 0}, {100, 50}, kGreen, true, TextAlign::MiddleLeft);

    // Three tabs, each with its grid of authored slots.
    auto* tabs = Object::Create("TapMenuController")->AddComponent<TapMenuController>();
    tabs->looksEditorController = c;
    Ref<TapMenuController> tabsRef(tabs);
    // The order of the rows matters: the loop below picks the controller's and the tab menu's
    // fields by position, 0 for clothes, 1 for face and 2 for hair.
    const struct {
        const char* tab;
        const char* label;
        std::vector<std::string> names;
    } kinds[] = {{"clothes",
                  "CLOTHES",
                  {"UberSoldier", "BlueSoldier", "RedSoldier", "Santa", "Jackal", "Rock",
                   "DeutschenSoldier", "Terminator", "Executioner"}},
                 {"face", "FACE", {"HeadScar", "THead"}},
                 {"hair", "HAIR", {"CoolBoy", "Leaky", "Mohawk", "Sidefringe", "Blade", "Spiky"}}};
    for (int k = 0; k < 3; ++k) {
        Button* tab = ButtonWithLabel(canvas, std::string("Tab_") + kinds[k].tab, kinds[k].label,
                                      {-10.0f + 200.0f * k, 235}, {190, 60}, kCard, 28);
        Image* focus = Panel(&tab->GetObject(), "Focus", {0, -26}, {190, 8}, kAccent);
        focus->raycastTarget = false;
        // Copied into a string of its own for the callback to keep, as the table is local to this
        // function.
        const std::string name = kinds[k].tab;
        ClickAction::Bind(*tab, [tabsRef, name] {
            if (auto* t = tabsRef.Get()) t->OnTapMenuClick(name);
        });
        // The three grids share the same place and size, so two shown at once would be drawn over
        // each other.
        Object* grid = Box(canvas, std::string(kinds[k].tab) + "Group", {200, 0}, {700, 380});
        // A reference to the controller's own list, so the slots added below land there and not in
        // a copy.
        std::vector<Ref<ClothesSlot>>& items = k == 0   ? c->clothesItems
                                               : k == 1 ? c->faceItems
                                                        : c->hairItems;
        int index = 0;
        // A name missing from the catalogue is skipped without using up an index, so the slots
        // stay packed with no gap in the grid. The count restarts at 0 for each tab.
        for (const std::string& n : kinds[k].names)
            if (const LooksItemParameters* item = CatalogueItem(n))
                items.emplace_back(BuildSlot(grid, *item, kinds[k].tab, index++, ref));
        // References again: the two assignments below write straight into the tab menu's fields.
        Ref<Object>& groupField = k == 0   ? tabs->clothesGroup
                                  : k == 1 ? tabs->faceGroup
                                           : tabs->hairGroup;
        Ref<Object>& focusField = k == 0   ? tabs->clothesFocus
                                  : k == 1 ? tabs->faceFocus
                                           : tabs->hairFocus;
        groupField = grid;
        focusField = &focus->GetObject();
    }

    // The bottom menu: buy the chosen item, or save it as worn; cancel and revert.
    Object* buy = Box(canvas, "BuyGroup", {200, -280}, {760, 110});
    Label(buy, "Buy text", "", 28, {0, 30}, {740, 40}, kText);
    ClickAction::Bind(*ButtonWithLabel(buy, "Buy", "BUY", {-120, -22}, {200, 56}, kGreen, 28),
                      [ref] {
                          if (auto* e = ref.Get()) e->OnBuyButtonClicked();
                      });
    ClickAction::Bind(*ButtonWithLabel(buy, "Cancel", "CANCEL", {120, -22}, {200, 56}, kRed, 28),
                      [ref] {
                          if (auto* e = ref.Get()) e->OnCancelButtonClicked();
                      });
    c->buyGroup = buy;
    Object* save = Box(canvas, "SaveGroup", {200, -280}, {760, 110});
    ClickAction::Bind(*ButtonWithLabel(save, "Save", "SAVE", {-230, -10}, {200, 60}, kGreen, 28),
                      [ref] {
                          if (auto* e = ref.Get()) e->OnSaveButtonClicked();
                      });
    // Both Cancel buttons, here and in the buy group, lead to the same handler.
    ClickAction::Bind(*ButtonWithLabel(save, "Cancel", "CANCEL", {0, -10}, {200, 60}, kCard, 28),
                      [ref] {
                          if (auto* e = ref.Get()) e->OnCancelButtonClicked();
                      });
    ClickAction::Bind(*ButtonWithLabel(save, "Revert", "REVERT", {230, -10}, {200, 60}, kRed, 28),
                      [ref] {
                          if (auto* e = ref.Get()) e->OnRevertButtonClicked();
                      });
    c->saveGroup = save;

    // Created last on the canvas, after everything it has to cover.
    Object* cover = BuildLoadingCover(canvas);
    c->loadingPanel = cover;
    // The lookup goes by child name and the result is used directly, so BuildLoadingCover must
    // keep children called "LoadingText" and "LoadingSlider".
    c->loadingText = cover->FindChild("LoadingText")->GetComponent<Text>();
    c->loadingSlider = cover->FindChild("LoadingSlider")->GetComponent<Slider>();
}
