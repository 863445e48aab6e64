/*
 * Builds the looks editor's objects and hands the ones that change to a single
 * LooksEditorUpdatedController, which gets the taps as method calls. BuildSlot makes the item
 * slots, both for the grid's template and for the one slot shown in the purchase pop-up. The
 * button callbacks hold Ref handles and look them up on each tap, doing nothing when the target is
 * gone. The pop-up and the loading cover are made after the main panel because they lie over it.
 * Texts created empty here wait for the controller or the slot to fill them.
 */
#include "content/looks/LooksEditorScene.h"

#include <string>

#include "content/ContentRecords.h"
#include "content/hub/MenuMusic.h"
#include "content/looks/HeroFigure.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "looks/LooksEditorSlot.h"
#include "looks/LooksEditorTextBelowPlayer.h"
#include "looks/LooksEditorUpdatedController.h"
#include "looks/LooksGridScroll.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
// The slots and the scrolling grid both take their size from this, and the viewport's fixed size
// is worked out from it, so a change here needs a new viewport size too.
constexpr Vec2 kCell{176.0f, 150.0f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kTab{0.16f, 0.20f, 0.34f, 1.0f};

// Hides another object while its own is shown: the hero preview under the purchase pop-up,
// whose shade does not dim the figure's sprites in the off-screen pictures.
class HideWhileShown : public Component {
  public:
    Ref<Object> hidden;
    // The component follows its own object's active state: enabling it hides the target and
    // disabling it shows the target again, whatever state the target had before.
    void OnEnable() override {
        if (Object* o = hidden.Get()) o->SetActive(false);
    }
    void OnDisable() override {
        if (Object* o = hidden.Get()) o->SetActive(true);
    }
};

// Builds the pieces for the locked, for-sale and selected states together and stores them in the
// slot's fields. None is switched off here; which ones show is left to LooksEditorSlot.
void BuildSlot(Object& root, bool tappable) {
    root.AddComponent<RectTransform>()->sizeDelta = kCell;
    auto* slot = root.AddComponent<LooksEditorSlot>();
    Image* bg = Panel(&root, "Slot_Item", {0, 0}, kCell, slot->looksEditorBgInactive);
    Object* item = &bg->GetObject();
    // The background stretches over the root, so it follows the slot's size instead of keeping the
    // fixed one given above.
    bg->GetObject().GetComponent<RectTransform>()->Stretch();
    slot->SlotBgImage = bg;
    // The picture sits on an inner card so the active (gold) background reads as a frame.
    Panel(item, "Card", {0, 0}, {kCell.x - 10, kCell.y - 10}, Color{0.12f, 0.15f, 0.27f, 1.0f})
        ->raycastTarget = false;
    Image* icon = Panel(item, "Icon", {0, 14}, {96, 96}, Color::White());
    // The button goes on the background's object, so the pictures on top are taken out of hit
    // testing and don't catch its taps.
    icon->raycastTarget = false;
    slot->icon = icon;

    Object* locked = Box(item, "LockedItem", {0, 0}, kCell);
    Panel(locked, "Shade", {0, 0}, {kCell.x - 10, kCell.y - 10}, kDim)->raycastTarget = false;
    Panel(locked, "Lock", {0, 18}, {56, 56}, Color::White(), "sprites/looks/lock.svg")
        ->raycastTarget = false;
    slot->lockedItemText = Label(locked, "Text", "", 26, {0, -50}, {160, 34}, kText, true);
    slot->lockedItem = locked;

    Object* forSale = Box(item, "NotPurchasedItem", {0, -52}, {160, 36});
    slot->notPurchasedItemPrice =
        Label(forSale, "Price", "", 26, {44, 0}, {110, 34}, kAccent, true, TextAlign::MiddleLeft);
    // The gold and gem icons lie on the same spot beside the price, so they are stored separately
    // for the slot to show the one that fits the currency.
    Image* gold =
        Panel(forSale, "GoldIcon", {-30, 0}, {28, 28}, Color::White(), "sprites/actors/coin.svg");
    gold->raycastTarget = false;
    Image* gem =
        Panel(forSale, "GemIcon", {-30, 0}, {28, 28}, Color::White(), "sprites/looks/gem.svg");
    gem->raycastTarget = false;
    slot->notPurchasedItemGoldIcon = &gold->GetObject();
    slot->notPurchasedItemGemIcon = &gem->GetObject();
    slot->notPurchasedItem = forSale;

    Image* check =
        Panel(item, "ItemSelected", {56, 46}, {40, 40}, Color::White(), "sprites/looks/check.svg");
    check->raycastTarget = false;
    slot->itemSelected = &check->GetObject();

    // A slot for show only ends here without a Button, so tapping it does nothing.
    if (!tappable) return;
    item->AddComponent<Button>();
    Ref<LooksEditorSlot> ref(slot);
    ClickAction::Bind(*item->GetComponent<Button>(), [ref] {
        if (LooksEditorSlot* s = ref.Get()) s->OnSlotClick();
    });
}
}  // namespace

// The builder runs for each instance made from the template, so `tappable` is captured by value to
// outlast this call.
Prefab LooksEditorSlotPrefab(bool tappable) {
    return {"LooksItemSlot", [tappable](Object& root) { BuildSlot(root, tappable); }};
}

void BuildLooksEditorScene(SceneBuild&) {
    BuildMenuMusic();
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Object* panel = Fill(canvas, "LooksEditorPanel");

    auto* controller =
        Object::Create("LooksEditorController")->AddComponent<LooksEditorUpdatedController>();
    // The callbacks below share this handle instead of the raw pointer, and each checks it before
    // calling the controller.
    Ref<LooksEditorUpdatedController> ref(controller);
    controller->looksCollection = ContentRecords::Get().looks;
    // The default argument makes these grid slots tappable, unlike the pop-up's slot further down.
    controller->looksItemSlotPrefab = LooksEditorSlotPrefab();
    controller->looksEditorPanel = panel;

    // Top bar: back, the title, the shop and what the player has.
    Image* bar = Panel(panel, "TopBar", {0, 320}, {1280, 80}, kPanel);
    Object* top = &bar->GetObject();
    Button* back = ButtonWithLabel(top, "BackButton", "BACK", {-540, 0}, {180, 60}, kRed, 30);
    ClickAction::Bind(*back, [ref] {
        if (auto* c = ref.Get()) c->OnBackButtonClicked();
    });
    Label(top, "Title", "LOOKS", 48, {-300, 0}, {300, 70}, kAccent, true);
    Button* shop = ButtonWithLabel(top, "ShopButton", "GET MORE", {0, 0}, {200, 60}, kGreen, 28);
    ClickAction::Bind(*shop, [ref] {
        if (auto* c = ref.Get()) c->OnAllOptionsClicked();
    });
    Panel(top, "CoinIcon", {170, 0}, {40, 40}, Color::White(), "sprites/actors/coin.svg");
    controller->coinsText =
        Label(top, "CoinsText", "", 30, {250, 0}, {110, 50}, kAccent, true, TextAlign::MiddleLeft);
    Panel(top, "GemIcon", {350, 0}, {40, 40}, Color::White(), "sprites/looks/gem.svg");
    controller->gemsText =
        Label(top, "GemsText", "", 30, {420, 0}, {90, 50}, kGreen, true, TextAlign::MiddleLeft);
    Label(top, "LevelLabel", "LVL", 26, {510, 0}, {60, 50}, kText, true);
    controller->playerLevelText = Label(top, "PlayerLevelText", "", 30, {580, 0}, {70, 50}, kText,
                                        true, TextAlign::MiddleLeft);

    // The hero preview, the tapped item's name and the buy button.
    Image* card = Panel(panel, "HeroCard", {-390, -35}, {440, 560}, kTab);
    Object* c = &card->GetObject();
    Object* hero = Object::Create("Hero", c);
    BuildHeroFigure(*hero);
    auto* view = Box(c, "HeroView", {0, 60}, {400, 400})->AddComponent<CharacterView>();
    // The view needs the Character that BuildHeroFigure adds, so the figure has to be built before
    // this lookup.
    view->character = hero->GetComponent<Character>();
    view->focus = {0.3f, -0.05f};
    view->viewHeight = 2.6f;
    Text* name = Label(c, "TextBelowPlayer", "", 36, {0, -170}, {420, 50}, kText, true);
    name->GetObject().AddComponent<LooksEditorTextBelowPlayer>();
    Button* buy = ButtonWithLabel(c, "BuyButton", "BUY", {0, -238}, {260, 66}, kGreen, 34);
    ClickAction::Bind(*buy, [ref] {
        if (auto* c = ref.Get()) c->OnBuyButtonClick();
    });
    controller->buyButton = &buy->GetObject();
    // The button starts hidden; the controller already holds it and can show it when there is
    // something to buy.
    buy->GetObject().SetActive(false);

    // One tab per item type, with a gold bar under the open one.
    const struct {
        const char* id;
        const char* label;
        // A pointer to a member lets each row name the controller field that receives its gold
        // bar, so the loop needs no case per tab.
        Ref<Object> LooksEditorUpdatedController::*highlight;
    } tabs[] = {{"helmet", "HELMETS", &LooksEditorUpdatedController::helmetBlackBGImage},
                {"armor", "ARMOUR", &LooksEditorUpdatedController::armorBlackBGImage},
                {"head", "HEADS", &LooksEditorUpdatedController::headBlackBGImage},
                {"hair", "HAIR", &LooksEditorUpdatedController::hairBlackBGImage},
                {"eye", "EYES", &LooksEditorUpdatedController::eyeBlackBGImage}};
    Object* tabRow = Box(panel, "Tabs", {230, 235}, {760, 64});
    for (int i = 0; i < 5; ++i) {
        // Centres run from -304 to 304 in steps of 152. Tabs 144 wide leave gaps of 8, and the row
        // spans 752 of the box's 760 units.
        Button* tab = ButtonWithLabel(tabRow, std::string("Tab_") + tabs[i].id, tabs[i].label,
                                      {-304.0f + 152.0f * i, 0}, {144, 60}, kTab, 26);
        Image* mark = Panel(&tab->GetObject(), "Highlight", {0, -26}, {144, 8}, kAccent);
        mark->raycastTarget = false;
        controller->*tabs[i].highlight = &mark->GetObject();
        // The id is copied into the callback because the table and the loop's variables are gone
        // by the time a tab is tapped.
        const std::string id = tabs[i].id;
        ClickAction::Bind(*tab, [ref, id] {
            if (auto* c = ref.Get()) c->OnTabClick(id);
        });
    }

    // The grid: 4 columns by 3 rows in view, scrolled by rows.
    Image* gridPanel = Panel(panel, "ItemsPanel", {230, -45}, {760, 490}, kPanel);
    // The size fits the cells and gaps exactly: 4 × 176 + 3 × 12 = 740 across and 3 × 150 + 2 × 12
    // = 474 down. Changing the columns, rows, cell size or spacing below means working it out
    // again.
    Image* viewport =
        Panel(&gridPanel->GetObject(), "ItemsScrollRect", {0, 0}, {740, 474}, Color{0, 0, 0, 0});
    auto* scroll = viewport->GetObject().AddComponent<LooksGridScroll>();
    scroll->columns = 4;
    scroll->visibleRows = 3;
    scroll->cellSize = kCell;
    scroll->spacing = {12, 12};
    Object* content = Fill(&viewport->GetObject(), "Content");
    // The scroller and the controller must share this one object, since the controller's slots go
    // into it and the scroller moves it.
    scroll->content = content;
    controller->looksItemsContainer = content;
    controller->itemsScrollRect = scroll;
    Ref<LooksGridScroll> scrollRef(scroll);
    Button* up = ButtonWithLabel(panel, "ScrollUp", "PREVIOUS", {60, -320}, {220, 54}, kTab, 26);
    // The step is in rows: -1 goes back towards the start of the list and the other button's 1
    // goes on.
    ClickAction::Bind(*up, [scrollRef] {
        if (auto* s = scrollRef.Get()) s->ScrollBy(-1);
    });
    Button* down = ButtonWithLabel(panel, "ScrollDown", "MORE", {400, -320}, {220, 54}, kTab, 26);
    ClickAction::Bind(*down, [scrollRef] {
        if (auto* s = scrollRef.Get()) s->ScrollBy(1);
    });

    // The purchase confirmation over everything, with a shade behind it.
    Object* popup = Fill(canvas, "ConfirmPurchasePopup");
    popup->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
    // The panel colour is reused with full alpha so that the shade and the screen behind don't
    // show through the box.
    Image* box = Panel(popup, "Box", {0, 0}, {620, 420}, Color{kPanel.r, kPanel.g, kPanel.b, 1.0f});
    Object* b = &box->GetObject();
    controller->confirmPurchaseTitle =
        Label(b, "Title", "", 42, {0, 150}, {580, 60}, kAccent, true);
    // This is the same slot as in the grid but not tappable, so the confirmation shows the item in
    // the same look without reacting to taps.
    Object* shown = Object::Instantiate(LooksEditorSlotPrefab(false), b);
    // BuildSlot has put the RectTransform on the root by now, so the slot can be moved above the
    // two buttons.
    shown->GetComponent<RectTransform>()->anchoredPosition = {0, 20};
    controller->confirmPurchaseLooksEditorSlot = shown->GetComponent<LooksEditorSlot>();
    Button* confirm =
        ButtonWithLabel(b, "ConfirmButton", "BUY", {-130, -140}, {220, 70}, kGreen, 32);
    ClickAction::Bind(*confirm, [ref] {
        if (auto* c = ref.Get()) c->OnConfirmPurchaseClick();
    });
    Button* close = ButtonWithLabel(b, "CloseButton", "CANCEL", {130, -140}, {220, 70}, kRed, 32);
    ClickAction::Bind(*close, [ref] {
        if (auto* c = ref.Get()) c->OnConfirmPopupCloseClick();
    });
    controller->confirmPurchasePopup = popup;
    // The pop-up is switched off before HideWhileShown joins it, so the preview stays visible
    // until the pop-up first opens. The component hides the HeroView box, not the Hero object, so
    // the figure itself stays active.
    popup->SetActive(false);
    popup->AddComponent<HideWhileShown>()->hidden = &view->GetObject();

    Object* cover = BuildLoadingCover(canvas);
    controller->loadingPanel = cover;
    // The lookups go by name and their results are used unchecked, so the cover must keep children
    // called "LoadingText" and "LoadingSlider" that carry these components.
    controller->loadingText = cover->FindChild("LoadingText")->GetComponent<Text>();
    controller->loadingSlider = cover->FindChild("LoadingSlider")->GetComponent<Slider>();
}
