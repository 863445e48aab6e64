/*
 * Defines the two tiles the hub shows in its lists, one for planets and one for weapons. Each
 * function returns a name paired with a lambda that fills in an empty root: it adds the tile
 * component, builds the widgets and stores pointers to them in the component's fields. The state
 * groups are all built side by side in the tree, and the component holds one pointer per group to
 * switch between them. Button presses go straight to the tile component.
 */
#include "content/hub/HubTemplates.h"

#include "content/hub/HubWidgets.h"
#include "content/ui/UiFactory.h"
#include "hub/PlanetStage.h"
#include "hub/Weapon.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace UiFactory;

namespace {
// A coloured badge with a word in it (SELECTED, EQUIPPED).
Object* Badge(Object* parent, const std::string& name, const std::string& word, Vec2 pos,
              Color color) {
    // The background takes the word's colour at a quarter of full opacity, so the word stays
    // readable on it.
    Image* b = Panel(parent, name, pos, {240, 64}, Color{color.r, color.g, color.b, 0.25f});
    Label(&b->GetObject(), "Text", word, 28, {0, 0}, {240, 64}, color, true);
    return &b->GetObject();
}
}  // namespace

Prefab PlanetTilePrefab() {
    return {"PlanetTile", [](Object& root) {
                auto* rt = root.AddComponent<RectTransform>();
                rt->sizeDelta = {360, 420};
                root.AddComponent<Image>()->color = kPanel;
                auto* tile = root.AddComponent<PlanetStage>();
                tile->planetImageObject =
                    Panel(&root, "PlanetImage", {0, 70}, {230, 230}, Color::White());
                tile->planetNameTextField =
                    Label(&root, "Name", "", 34, {0, -80}, {340, 50}, kText, true);
                // The badge and the SELECT group share the spot at y -160, so they would overlap
                // if both were shown.
                tile->selected = Badge(&root, "Selected", "SELECTED", {0, -160}, kGreen);
                Object* available = Box(&root, "PurchasedNotSelected", {0, -160}, {260, 70});
                // The lambda holds a plain pointer to the tile. That works because the button sits
                // below the root that carries the tile; a button moved elsewhere could outlive it.
                HubWidgets::Control(available, "SelectButton", "SELECT", {0, 0}, {240, 66}, kAccent,
                                    30, [tile] { tile->SelectClicked(); });
                tile->purchasedNotSelected = available;
                // Same size as the tile, 360 by 420, so the locked shade covers the picture and
                // name as well as the button area.
                Image* lock = Panel(&root, "NotPurchased", {0, 0}, {360, 420},
                                    Color{0.02f, 0.03f, 0.07f, 0.72f});
                Object* l = &lock->GetObject();
                Label(l, "Locked", "LOCKED", 40, {0, 70}, {340, 60}, kRed, true);
                Text* todo = Label(l, "TodoText", "", 22, {0, -150}, {320, 80}, kText);
                todo->wrap = true;
                tile->notPurchased = l;
                tile->todoText = todo;
            }};
}

Prefab WeaponTilePrefab() {
    return {
        "WeaponTile", [](Object& root) {
            auto* rt = root.AddComponent<RectTransform>();
            rt->sizeDelta = {300, 420};
            root.AddComponent<Image>()->color = kPanel;
            auto* tile = root.AddComponent<Weapon>();
            Panel(&root, "IconBack", {0, 112}, {270, 150}, Color{0.05f, 0.06f, 0.12f, 1.0f});
            tile->weaponImageObject = Panel(&root, "Icon", {0, 112}, {250, 125}, Color::White());
            tile->weaponNameTextField =
                Label(&root, "Name", "", 34, {0, 10}, {280, 50}, kAccent, true);
            Text* d = Label(&root, "Description", "", 20, {0, -60}, {270, 90}, kText);
            d->wrap = true;
            tile->descriptionText = d;
            tile->equipped = Badge(&root, "Equipped", "EQUIPPED", {0, -160}, kGreen);
            Object* owned = Box(&root, "PurchasedNotEquipped", {0, -160}, {250, 70});
            HubWidgets::Control(owned, "EquipButton", "EQUIP", {0, 0}, {240, 66}, kGreen, 30,
                                [tile] { tile->SelectClicked(); });
            tile->purchasedNotEquipped = owned;
            Object* sale = Box(&root, "NotPurchased", {0, -160}, {250, 70});
            // The label is empty because the icon and price added below take its place.
            Button* buy = HubWidgets::Control(sale, "BuyButton", "", {0, 0}, {240, 66}, kAccent, 30,
                                              [tile] { tile->PurchaseClicked(); });
            Object* b = &buy->GetObject();
            Image* coin = Panel(b, "CoinImage", {-70, 0}, {40, 40}, Color::White(),
                                "sprites/actors/coin.svg");
            Image* gem =
                Panel(b, "GemImage", {-70, 0}, {40, 40}, Color::White(), "levels/ui/gem.svg");
            // The icons lie on top of the button, so they must let presses through to it.
            coin->raycastTarget = gem->raycastTarget = false;
            tile->coinImage = &coin->GetObject();
            tile->gemImage = &gem->GetObject();
            // The price spans x -50 to 90 and the 40-wide icon at -70 ends at -50, so they meet
            // without overlapping. Coin and gem share that one place, as a weapon shows a single
            // currency.
            tile->weaponPrice = Label(b, "Price", "", 32, {20, 0}, {140, 60}, kNight, true);
            tile->notPurchased = sale;
        }};
}
