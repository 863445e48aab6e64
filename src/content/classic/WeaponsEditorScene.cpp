/*
 * Builds the weapons screen: a card showing the hero, a row of weapon slots, a details panel with
 * statistics and actions, and a popup over it all. The hero comes first, because both the view and
 * the controller need its Character. The controller then receives the weapon records, the slot
 * prefab and the objects it has to fill in or switch; the slots themselves are not created here. A
 * click on a slot goes to its WeaponSlot, and the other buttons call the WeaponsController through
 * a Ref that is tested for null.
 */
#include "content/ContentRecords.h"
#include "content/classic/ClassicScenes.h"
#include "content/classic/RowLayout.h"
#include "content/looks/HeroFigure.h"
#include "content/ui/ClickAction.h"
#include "content/ui/UiFactory.h"
#include "hub/WeaponsEditor.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
constexpr Color kCard{0.16f, 0.20f, 0.34f, 1.0f};
constexpr Vec2 kSlot{140.0f, 150.0f};

// The WeaponSlot sits on the root, but the Button and the visible parts belong to the child
// Slot_Item, so the click is passed up through a Ref. The slot gets no pointers to the parts;
// check WeaponSlot before renaming one.
Prefab WeaponSlotPrefab() {
    return {
        "WeaponSlot", [](Object& root) {
            root.AddComponent<RectTransform>()->sizeDelta = kSlot;
            auto* slot = root.AddComponent<WeaponSlot>();
            Image* bg = Panel(&root, "Slot_Item", {0, 0}, kSlot, kCard);
            Object* item = &bg->GetObject();
            // Centred at -71 and 8 high, the strip spans -75 to -67 and so lies flush with the
            // lower edge of the 150 high slot.
            Panel(item, "Focus", {0, -71}, {kSlot.x, 8}, kAccent)->raycastTarget = false;
            Panel(item, "Item", {0, 18}, {120, 60}, Color::White())->raycastTarget = false;
            Panel(item, "SelectedCheck", {50, 55}, {32, 32}, Color::White(),
                  "sprites/looks/check.svg")
                ->raycastTarget = false;
            Panel(item, "Icon_Lock", {0, 18}, {48, 48}, Color::White(), "sprites/looks/lock.svg")
                ->raycastTarget = false;
            Label(item, "Text_Lv", "", 24, {0, -40}, {130, 30}, kText, true);
            Panel(item, "Icon_Coin", {-30, -40}, {26, 26}, Color::White(),
                  "sprites/actors/coin.svg")
                ->raycastTarget = false;
            // Spelled with a space, unlike Icon_Coin, and a lookup by name needs exactly that. The
            // two icons share one spot, and Text_Lv and Text_Weapon_Lv share one box on the same
            // line, so these are alternatives: shown together they would cover each other.
            Panel(item, "Icon Gem", {-30, -40}, {26, 26}, Color::White(), "sprites/looks/gem.svg")
                ->raycastTarget = false;
            Label(item, "Text_Price", "", 24, {30, -40}, {80, 30}, kAccent, true,
                  TextAlign::MiddleLeft);
            Label(item, "Text_Weapon_Lv", "", 24, {0, -40}, {130, 30}, kGreen, true);
            Button* b = item->AddComponent<Button>();
            Ref<WeaponSlot> ref(slot);
            ClickAction::Bind(*b, [ref] {
                if (WeaponSlot* s = ref.Get()) s->OnWeaponSlotClick();
            });
        }};
}

// A statistic line: its name, "Value" and "Upgrade_Info".
Object* StatRow(Object* parent, const char* name, const char* label, float y) {
    Object* row = Box(parent, name, {0, y}, {700, 44});
    Label(row, "Label", label, 28, {-220, 0}, {260, 44}, kText, false, TextAlign::MiddleLeft);
    Label(row, "Value", "", 30, {40, 0}, {140, 44}, kAccent, true, TextAlign::MiddleLeft);
    Label(row, "Upgrade_Info", "", 28, {200, 0}, {160, 44}, kGreen, true, TextAlign::MiddleLeft);
    // The row is returned, not its texts. The rows all use the same child names, so Value and
    // Upgrade_Info have to be looked up inside the right row.
    return row;
}

// An action group: optional text above, one or two buttons.
Object* Group(Object* parent, const char* name) {
    // The six groups made with this take the same area, y -205 to -75 of the details panel, so
    // they are readable only one at a time. The builder leaves them all active. The lowest
    // statistic row ends at -42, clear of them.
    return Box(parent, name, {0, -140}, {700, 130});
}
}  // namespace

void BuildWeaponsEditorScene(SceneBuild&) {
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;

    // The hero holds the weapon chosen.
    Image* card = Panel(canvas, "HeroCard", {-420, -30}, {380, 520}, kCard);
    Object* hero = Object::Create("Hero", &card->GetObject());
    // Has to run before the Character is fetched below. The view and the controller then share
    // this one hero, so a weapon the controller puts on it is the one the view shows.
    BuildHeroFigure(*hero);
    auto* view =
        Box(&card->GetObject(), "HeroView", {0, 0}, {360, 420})->AddComponent<CharacterView>();
    view->character = hero->GetComponent<Character>();
    view->focus = {0.3f, -0.05f};
    view->viewHeight = 2.6f;

    auto* c = Object::Create("WeaponsController")->AddComponent<WeaponsController>();
    Ref<WeaponsController> ref(c);
    c->weaponsCollection = ContentRecords::Get().weapons;
    c->weaponsSlotPrefab = WeaponSlotPrefab();
    c->player = hero->GetComponent<Character>();
    // This is the card, not the hero: switching it off takes the background, the hero and the view
    // along, since the latter two are its children.
    c->playerObject = &card->GetObject();

    Image* bar = Panel(canvas, "TopBar", {0, 320}, {1280, 80}, kPanel);
    Object* top = &bar->GetObject();
    ClickAction::Bind(*ButtonWithLabel(top, "BackButton", "BACK", {-540, 0}, {180, 60}, kRed, 30),
                      [ref] {
                          if (auto* w = ref.Get()) w->OnBackButtonClicked();
                      });
    Label(top, "Title", "WEAPONS", 48, {-260, 0}, {340, 70}, kAccent, true);
    ClickAction::Bind(*ButtonWithLabel(top, "ShopButton", "SHOP", {60, 0}, {160, 60}, kGreen, 28),
                      [ref] {
                          if (auto* w = ref.Get()) w->OpenShop();
                      });
    Panel(top, "CoinIcon", {240, 0}, {40, 40}, Color::White(), "sprites/actors/coin.svg");
    c->coinsCountText = Label(top, "CoinsCountText", "", 30, {320, 0}, {110, 50}, kAccent, true,
                              TextAlign::MiddleLeft);
    Panel(top, "GemIcon", {440, 0}, {40, 40}, Color::White(), "sprites/looks/gem.svg");
    c->gemsCountText = Label(top, "GemsCountText", "", 30, {510, 0}, {100, 50}, kGreen, true,
                             TextAlign::MiddleLeft);

    // The weapons in a row.
    Object* slots = Box(canvas, "WeaponsSlots", {200, 190}, {760, 160});
    c->weaponsSlotsContainer = slots;
    // Five slots take 5 * 140 + 4 * 10 = 740 and fit the 760 wide box; six would take 890 and,
    // being centred, stick out by 65 on both sides.
    slots->AddComponent<RowLayout>()->spacing = 10.0f;

    // The selected weapon's details and what can be done with it.
    Image* details = Panel(canvas, "Details", {200, -120}, {760, 430}, kPanel);
    Object* d = &details->GetObject();
    c->itemName = Label(d, "ItemName", "", 38, {0, 175}, {720, 56}, kAccent, true);
    c->damageGroup = StatRow(d, "Damage", "Damage", 115);
    c->fireRateGroup = StatRow(d, "FireRate", "Fire rate", 70);
    c->bulletSpeedGroup = StatRow(d, "BulletSpeed", "Bullet speed", 25);
    c->accuracyGroup = StatRow(d, "Accuracy", "Accuracy", -20);

    Object* buy = Group(d, "BuyGroup");
    Label(buy, "Buy text", "", 28, {0, 40}, {700, 40}, kText);
    ClickAction::Bind(*ButtonWithLabel(buy, "Buy", "BUY", {0, -25}, {240, 64}, kGreen, 30), [ref] {
        if (auto* w = ref.Get()) w->OnBuyButtonClicked();
    });
    c->buyGroup = buy;
    Object* equip = Group(d, "EquipGroup");
    ClickAction::Bind(*ButtonWithLabel(equip, "Equip", "EQUIP", {-140, 0}, {240, 64}, kGreen, 30),
                      [ref] {
                          if (auto* w = ref.Get()) w->EquipWeapon();
                      });
    ClickAction::Bind(
        *ButtonWithLabel(equip, "Revert", "KEEP MINE", {140, 0}, {240, 64}, kCard, 28), [ref] {
            if (auto* w = ref.Get()) w->RevertWeaponSelection();
        });
    c->equipGroup = equip;
    // An upgrade is wired as two steps: this button calls OnUpgradeButtonClicked, and the CONFIRM
    // button of the next group calls OnConfirmUpgradeButtonClicked.
    Object* upgrade = Group(d, "UpgradeGroup");
    ClickAction::Bind(
        *ButtonWithLabel(upgrade, "Upgrade", "UPGRADE", {0, 0}, {260, 64}, kAccent, 30), [ref] {
            if (auto* w = ref.Get()) w->OnUpgradeButtonClicked();
        });
    c->upgradeGroup = upgrade;
    Object* confirm = Group(d, "ConfirmUpgradeGroup");
    Label(confirm, "Confirm Upgrade text", "", 28, {0, 40}, {700, 40}, kText);
    ClickAction::Bind(
        *ButtonWithLabel(confirm, "Confirm", "CONFIRM", {0, -25}, {240, 64}, kGreen, 30), [ref] {
            if (auto* w = ref.Get()) w->OnConfirmUpgradeButtonClicked();
        });
    c->confirmUpgradeGroup = confirm;
    Object* max = Group(d, "MaxLevelGroup");
    Label(max, "Text", "Top level reached", 32, {0, 0}, {700, 50}, kGreen, true);
    c->maxLevelGroup = max;
    Object* locked = Group(d, "LockedItemGroup");
    Label(locked, "Locked_text", "", 30, {0, 0}, {700, 50}, kRed, true);
    c->lockedItemGroup = locked;

    // The message when the currency is short.
    Object* popup = Fill(canvas, "PurchasePopup");
    popup->AddComponent<Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.65f};
    // Takes the panel colour but forces alpha to 1, so the dimmed screen does not show through the
    // message.
    Image* box = Panel(popup, "Box", {0, 0}, {560, 280}, Color{kPanel.r, kPanel.g, kPanel.b, 1});
    c->purchasePopupTitle =
        Label(&box->GetObject(), "Title", "", 40, {0, 60}, {520, 60}, kAccent, true);
    ClickAction::Bind(
        *ButtonWithLabel(&box->GetObject(), "Ok", "OK", {0, -70}, {200, 64}, kGreen, 30), [ref] {
            if (auto* w = ref.Get()) w->ClosePurchasePopup();
        });
    c->purchasePopup = popup;
    // Switched off only once it is complete and stored in the controller, which needs the pointer
    // to show it again. Left active, it would cover the screen from the start.
    popup->SetActive(false);
}
