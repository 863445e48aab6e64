/*
 * Assembles the hub scene: it creates a canvas and an AllInOneMenuController, then hands both to
 * one builder per area, which makes the widgets and writes references to them into the
 * controller's fields. Clicks travel the other way, through lambdas that hold a plain pointer to
 * the controller, so the controller has to live as long as the buttons do. Small components
 * defined here redraw their texts from GameController when UpdateMenuEvent fires while they are
 * enabled. The lobby is built active, while the other tabs, the back button and the info popup
 * start hidden.
 */
#include "content/MainMenuScene.h"

#include "content/ContentRecords.h"
#include "content/GameServiceObjects.h"
#include "content/hub/DailyRewardPopup.h"
#include "content/hub/HubTemplates.h"
#include "content/hub/HubWidgets.h"
#include "content/hub/MenuMusic.h"
#include "content/hub/SettingsPopup.h"
#include "content/looks/HeroFigure.h"
#include "content/ui/UiFactory.h"
#include "core/GameController.h"
#include "hub/AllInOneMenuController.h"
#include "hub/DailyReward.h"
#include "hub/FingerPointer.h"
#include "hub/HubPlugins.h"
#include "hub/NewTags.h"
#include "looks/PlayerAppearance.h"
#include "monetisation/AdvertisementManager.h"
#include "platform/kit/Character.h"
#include "platform/kit/CharacterView.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using namespace UiFactory;
using HubWidgets::Control;

namespace {
using Hub = AllInOneMenuController;

// The lobby's card of the equipped weapon: its name and four statistics at their levels.
class LobbyWeaponCard : public Component {
  public:
    Ref<Text> name, damage, fireRate, bulletSpeed, accuracy;
    void OnEnable() override {
        // The lambda holds a raw this, so the subscription is kept in a field and OnDisable resets
        // it; a disabled card then gets no calls.
        sub_ = Hub::UpdateMenuEvent.Subscribe([this] { Draw(); });
    }
    void OnDisable() override { sub_.Reset(); }
    // Draws once without waiting for an event; otherwise the texts would keep the empty strings
    // they are built with until the next UpdateMenuEvent.
    void Start() override { Draw(); }
    // Without a GameController the card keeps what it last showed. A text that no longer exists is
    // skipped on its own, and the others are still updated.
    void Draw() {
        GameController* g = GameController::Instance;
        if (!g) return;
        auto set = [](Ref<Text>& t, const std::string& s) {
            if (Text* x = t.Get()) x->text = s;
        };
        set(name, g->equippedWeapon());
        set(damage, std::to_string(g->GetCurrentWeaponDamage()));
        set(fireRate, std::to_string(g->GetCurrentWeaponFireRate()) + " shots/min");
        set(bulletSpeed, std::to_string(g->GetCurrentWeaponBulletSpeed()));
        set(accuracy, std::to_string(g->GetCurrentWeaponAccuracy()) + "%");
    }

  private:
    Subscription sub_;
};

// The upgrades tab's values: each statistic now and after its next upgrade.
class UpgradeValues : public Component {
  public:
    Ref<Text> rows[4];
    void OnEnable() override {
        sub_ = Hub::UpdateMenuEvent.Subscribe([this] { Draw(); });
    }
    void OnDisable() override { sub_.Reset(); }
    // Runs from UpdateMenuEvent alone, so the rows keep the empty text from BuildUpgradesTab until
    // the first event that arrives while this component is enabled.
    void Draw() {
        GameController* g = GameController::Instance;
        if (!g) return;
        const std::string w = g->equippedWeapon();
        // The order damage, fire rate, bullet speed, accuracy is shared by this array, the switch
        // below and the table in BuildUpgradesTab. Changing it in one place would put a value
        // beside the wrong label.
        const int levels[] = {
            g->GetPurchasedWeaponDamageLevel(w), g->GetPurchasedWeaponFireRateLevel(w),
            g->GetPurchasedWeaponBulletSpeedLevel(w), g->GetPurchasedWeaponAccuracyLevel(w)};
        // A plain switch rather than a table of member pointers: g++ 12's bounds sanitizer
        // misreads calls through such a table.
        auto stat = [&](int i, int level) {
            switch (i) {
                case 0:
                    return g->GetWeaponDamage(w, level);
                case 1:
                    return g->GetWeaponFireRate(w, level);
                case 2:
                    return g->GetWeaponBulletSpeed(w, level);
                // Index 3, accuracy, lands here; being the default, it also gives the lambda a
                // result on every path.
                default:
                    return g->GetWeaponAccuracy(w, level);
            }
        };
        for (int i = 0; i < 4; ++i) {
            Text* t = rows[i].Get();
            if (!t) continue;
            const int now = stat(i, levels[i]);
            // Level 5 is the top. If a statistic is 30 at level 4 and 35 at level 5, the row reads
            // "30 → 35" at level 4 and "35  MAX" at level 5. The next level is looked up only
            // below 5, so a level 6 is not asked for.
            t->text = levels[i] < 5 ? std::to_string(now) + " \u2192 " +
                                          std::to_string(stat(i, levels[i] + 1))
                                    : std::to_string(now) + "  MAX";
        }
    }

  private:
    Subscription sub_;
};

// Returns the tag hidden, for the caller to store in the newTag field of the button's component.
// With both anchors at (1, 1) the tag is held to the button's upper right corner, and its position
// becomes an offset from there, 8 units left and 2 down, whatever the button's size. Switching off
// raycastTarget keeps the tag from catching the pointer over the button.
Object* NewTag(Object* button) {
    Image* tag = Panel(button, "NewTag", {0, 0}, {74, 32}, kRed);
    auto* rt = tag->GetObject().GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {1.0f, 1.0f};
    rt->anchoredPosition = {-8, -2};
    tag->raycastTarget = false;
    Label(&tag->GetObject(), "Text", "NEW", 20, {0, 0}, {74, 32}, kText, true);
    tag->GetObject().SetActive(false);
    return &tag->GetObject();
}

// A tab's heading and its back control (the one back control, shown on every tab).
void TabTitle(Object* tab, const std::string& title) {
    Label(tab, "Title", title, 44, {0, 218}, {700, 60}, kAccent, true);
}

void BuildTopBar(Object* canvas, Hub& c) {
    Image* bar = Panel(canvas, "TopBar", {0, 315}, {1280, 90}, kPanel);
    Object* b = &bar->GetObject();
    Image* badge =
        Panel(b, "LevelBadge", {-585, 0}, {76, 76}, kAccent, "sprites/hub/level_node.svg");
    // The "1" here, like "0/100" and "150 HP" below, is a starting text; the controller receives
    // the references and can replace it.
    c.userLevelText =
        Label(&badge->GetObject(), "UserLevelText", "1", 34, {0, 0}, {76, 76}, kNight, true);
    Label(b, "LevelCaption", "LEVEL", 18, {-430, 24}, {200, 26}, kText, true,
          TextAlign::MiddleLeft);
    c.userProgressSlider = Bar(b, "UserProgressSlider", {-420, -4}, {220, 20}, kAccent);
    c.userProgressText = Label(b, "UserProgressText", "0/100", 18, {-420, -28}, {220, 24}, kText);
    // Capturing c by reference binds to the controller itself, not to this function's parameter,
    // so the lambda remains usable after the return. The popup is looked up at the click because
    // BuildInfoPopup runs after this function and infoPopup is not yet set here.
    Control(b, "InfoButton", "?", {-280, 0}, {50, 50}, Color{0.22f, 0.27f, 0.45f, 1.0f}, 28, [&c] {
        if (Object* p = c.infoPopup.Get()) p->SetActive(true);
    });
    Image* hp = Panel(b, "Health", {-140, 0}, {200, 56}, Color{0.04f, 0.05f, 0.10f, 0.85f});
    Panel(&hp->GetObject(), "Heart", {-70, 0}, {34, 34}, kRed, "sprites/hub/dot.svg");
    c.currentHpText =
        Label(&hp->GetObject(), "CurrentHpText", "150 HP", 28, {18, 0}, {150, 50}, kText, true);
    c.coinsText = HubWidgets::Amount(b, "Coins", "sprites/actors/coin.svg", {210, 0}, kAccent);
    c.gemsText = HubWidgets::Amount(b, "Gems", "levels/ui/gem.svg", {395, 0}, kGreen);
    Hub* hub = &c;
    Control(b, "SettingsButton", "SETTINGS", {560, 0}, {150, 56}, Color{0.22f, 0.27f, 0.45f, 1.0f},
            22, [hub] { hub->OnMainMenuButtonClicked("SETTINGS"); });
}

void BuildLobby(Object* canvas, Hub& c) {
    Hub* hub = &c;
    Object* tab = Fill(canvas, "MainMenuTab");
    // Both fields refer to the same object, so hiding the lobby container hides the whole tab,
    // including the bottom menu and PLAY.
    c.mainMenuTab = tab;
    c.mainMenuLobbyContainer = tab;

    // The hero wearing the equipped looks and weapon.
    Object* group = Box(tab, "PlayerGroup", {-485, -20}, {300, 440});
    c.playerGroup = group;
    Panel(group, "Floor", {0, -190}, {260, 26}, Color{0.16f, 0.19f, 0.33f, 1.0f},
          "sprites/hub/dot.svg");
    Object* hero = Object::Create("Hero", group);
    // Has to run before the lookups below: the PlayerAppearance and the Character are expected on
    // the hero, and this function does not add them itself.
    BuildHeroFigure(*hero);
    c.playerAppearance = hero->GetComponent<PlayerAppearance>();
    auto* view = Box(group, "View", {0, 0}, {300, 440})->AddComponent<CharacterView>();
    view->character = hero->GetComponent<Character>();
    view->raycastTarget = false;
    // Centre the hero with its gun, not its feet.
    view->focus = {0.3f, -0.05f};

    // The equipped weapon and its statistics.
    Image* card = Panel(tab, "StatsGroup", {-110, 95}, {430, 200}, kPanel);
    c.statsGroup = &card->GetObject();
    auto* wc = card->GetObject().AddComponent<LobbyWeaponCard>();
    Object* k = &card->GetObject();
    Label(k, "Caption", "EQUIPPED WEAPON", 18, {0, 80}, {400, 26}, kText, true);
    wc->name = Label(k, "WeaponName", "", 34, {0, 48}, {400, 44}, kAccent, true);
    const char* names[] = {"Damage", "Fire rate", "Bullet speed", "Accuracy"};
    // Pointers to the card's own fields, in the same order as names, so the loop can store each
    // new label where Draw looks for it.
    Ref<Text>* values[] = {&wc->damage, &wc->fireRate, &wc->bulletSpeed, &wc->accuracy};
    for (int i = 0; i < 4; ++i) {
        // Rows go down in steps of 27 units: y is 10, -17, -44 and -71. With a height of 26 they
        // do not overlap, and the last one ends at -84, inside the card's lower edge at -100.
        float y = 10.0f - i * 27.0f;
        Label(k, std::string("Stat") + std::to_string(i), names[i], 20, {-95, y}, {200, 26}, kText,
              false, TextAlign::MiddleLeft);
        *values[i] = Label(k, std::string("Value") + std::to_string(i), "", 20, {95, y}, {200, 26},
                           kText, true, TextAlign::MiddleRight);
    }
    Button* up = Control(tab, "UpgradesButton", "UPGRADES", {-121, -40}, {300, 70}, kGreen, 32,
                         [hub] { hub->OnMainMenuButtonClicked("UPGRADES"); });
    up->GetObject().AddComponent<UpgradesButton>()->newTag = NewTag(&up->GetObject());

    // Weapons, and the planet to fight on.
    Label(tab, "Logo", "ORBIT RAID", 64, {320, 120}, {580, 90}, kAccent, true);
    Label(tab, "Tagline", "Clear the planets, one level at a time", 22, {320, 60}, {580, 40},
          kText);
    Button* weapons = Control(tab, "WeaponsButton", "WEAPONS", {301, -150}, {300, 70},
                              Color{0.55f, 0.27f, 0.85f, 1.0f}, 32,
                              [hub] { hub->OnMainMenuButtonClicked("WEAPONS"); });
    weapons->GetObject().AddComponent<WeaponsButton>()->newTag = NewTag(&weapons->GetObject());

    // The bottom menu: shop, looks, stats, the planet picture (the planets tab) and PLAY.
    Image* bottom = Panel(tab, "BottomMenu", {0, -305}, {1280, 110}, kPanel);
    c.bottomMenu = &bottom->GetObject();
    Object* m = &bottom->GetObject();
    Control(m, "ShopButton", "SHOP", {-540, 0}, {170, 70}, Color{0.22f, 0.27f, 0.45f, 1.0f}, 28,
            [hub] { hub->OnMainMenuButtonClicked("SHOP"); });
    Button* looks =
        Control(m, "LooksButton", "LOOKS", {-355, 0}, {170, 70}, Color{0.22f, 0.27f, 0.45f, 1.0f},
                28, [hub] { hub->OnLooksButtonClicked(); });
    c.buttonLooks = &looks->GetObject();
    Button* stats =
        Control(m, "StatsButton", "STATS", {-170, 0}, {170, 70}, Color{0.22f, 0.27f, 0.45f, 1.0f},
                28, [hub] { hub->OnStatsButtonClicked(); });
    c.buttonStats = &stats->GetObject();
    // The button's own caption is empty because the picture and two labels are laid over it as
    // children. The picture ignores the pointer, so that a press on it counts for the button.
    Button* planets =
        Control(m, "PlanetsButton", "", {160, 20}, {330, 90}, Color{0.16f, 0.20f, 0.36f, 1.0f}, 28,
                [hub] { hub->OnMainMenuButtonClicked("PLANETS"); });
    Object* p = &planets->GetObject();
    Image* pic = Panel(p, "PlanetBottomMenuImage", {-115, 0}, {80, 80}, Color::White());
    pic->raycastTarget = false;
    c.planetBottomMenuImage = pic;
    Label(p, "Caption", "PLANETS", 28, {40, 14}, {220, 36}, kText, true, TextAlign::MiddleLeft);
    Text* planetName =
        Label(p, "PlanetName", "", 20, {40, -18}, {220, 30}, kAccent, false, TextAlign::MiddleLeft);
    // The planet's name follows the picture's planet.
    struct PlanetCaption : Component {
        Ref<Text> text;
        Subscription sub;
        void OnEnable() override {
            // The caption is written from this event alone and stays empty until the first one.
            // The controller and the text are both checked, since either may be missing when it
            // arrives.
            sub = Hub::UpdateMenuEvent.Subscribe([this] {
                if (GameController* g = GameController::Instance; g && text.Get())
                    text->text = g->selectedPlanetLevelCollection.worldName;
            });
        }
        void OnDisable() override { sub.Reset(); }
    };
    p->AddComponent<PlanetCaption>()->text = planetName;
    Button* play = Control(tab, "PlayButton", "PLAY", {0, 0}, {220, 120}, kGreen, 48,
                           [hub] { hub->OnPlayButtonClicked(); });
    auto* prt = play->GetObject().GetComponent<RectTransform>();
    // Anchors and pivot at (1, 0) fix the button's lower right corner to the tab's, replacing the
    // centred position given to Control. It then sits 16 units in from the right and 12 up, and
    // stays in the corner on a wider screen. On a tab 1280 wide it covers x from 1044 to 1264.
    prt->anchorMin = prt->anchorMax = prt->pivot = {1.0f, 0.0f};
    prt->anchoredPosition = {-16, 12};
}

void BuildPlanetsTab(Object* canvas, Hub& c) {
    Object* tab = Fill(canvas, "PlanetsTab");
    c.planetsTab = tab;
    TabTitle(tab, "PLANETS");
    Object* row = Box(tab, "PlanetsContainer", {0, -60}, {1200, 440});
    auto* rt = row->GetComponent<RectTransform>();
    // Pins the row by the middle of its left edge, so it begins 70 units from the tab's left side.
    // The position is set again below because the new anchors change what it is measured from.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.5f};
    rt->anchoredPosition = {70, -60};
    auto* layout = row->AddComponent<HorizontalLayout>();
    layout->spacing = 20;
    // The row is left empty: the controller gets the container together with the prefab for its
    // tiles, and no tile is created here.
    c.planetsContainer = row;
    c.planetPrefab = PlanetTilePrefab();
    tab->SetActive(false);
}

void BuildWeaponsTab(Object* canvas, Hub& c) {
    Object* tab = Fill(canvas, "WeaponsTab");
    c.weaponsTab = tab;
    TabTitle(tab, "WEAPONS");
    Label(tab, "Hint", "Drag or scroll for more", 20, {0, 172}, {600, 30}, kText);
    // The list runs under the screen's edges; drag, the wheel or the focus scroll it.
    Object* view = Box(tab, "WeaponsView", {0, -85}, {1280, 450});
    // Alpha 0 makes this image invisible, but it still covers the view as a pointer target, so a
    // drag can begin in the gaps between tiles.
    view->AddComponent<Image>()->color = Color{0, 0, 0, 0};
    auto* scroll = view->AddComponent<ScrollRect>();
    Object* content = Box(view, "WeaponsContainer", {0, 0}, {1280, 450});
    auto* rt = content->GetComponent<RectTransform>();
    // The content is held by its left edge, so position 0 is the start of the list. The tutorial's
    // weaponsStepListX of 0 in BuildMainMenuScene counts on this.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0.0f, 0.5f};
    auto* layout = content->AddComponent<HorizontalLayout>();
    layout->padding = 40;
    layout->spacing = 26;
    scroll->content = rt;
    c.weaponsContainer = content;
    c.weaponPrefab = WeaponTilePrefab();
    tab->SetActive(false);
}

void BuildUpgradesTab(Object* canvas, Hub& c) {
    Hub* hub = &c;
    Object* tab = Fill(canvas, "UpgradesTab");
    c.upgradesTab = tab;
    TabTitle(tab, "UPGRADES");
    // Sits on the tab itself and so is enabled and disabled with it; a hidden tab does not redraw
    // its values.
    auto* values = tab->AddComponent<UpgradeValues>();
    Image* card = Panel(tab, "WeaponCard", {-390, -35}, {400, 430}, kPanel);
    Object* k = &card->GetObject();
    Panel(k, "IconBack", {0, 60}, {360, 200}, Color{0.05f, 0.06f, 0.12f, 1.0f});
    c.weaponImage = Panel(k, "WeaponImage", {0, 60}, {330, 165}, Color::White());
    c.weaponNameText = Label(k, "WeaponNameText", "", 44, {0, -100}, {380, 60}, kAccent, true);
    Label(k, "Caption", "EQUIPPED", 22, {0, -150}, {380, 30}, kText, true);

    // One upgrade line: its texts, pointers to the controller's fields that the loop fills, and
    // the method its button calls. A fifth line would also need a larger loop bound here, and a
    // longer rows array, levels array, switch and loop in UpgradeValues.
    struct Row {
        const char* name;
        const char* label;
        Ref<Text>* price;
        Ref<Object>* button;
        std::vector<Ref<Image>>* pips;
        void (Hub::*action)();
    } rows[] = {
        {"Damage", "DAMAGE", &c.damageUpgradePriceText, &c.damageUpgradeButton,
         &c.damageProgressElements, &Hub::UpgradeDamage},
        {"FireRate", "FIRE RATE", &c.fireRateUpgradePriceText, &c.fireRateUpgradeButton,
         &c.fireRateProgressElements, &Hub::UpgradeFireRate},
        {"BulletSpeed", "BULLET SPEED", &c.bulletSpeedUpgradePriceText, &c.bulletSpeedUpgradeButton,
         &c.bulletSpeedProgressElements, &Hub::UpgradeBulletSpeed},
        {"Accuracy", "ACCURACY", &c.accuracyUpgradePriceText, &c.accuracyUpgradeButton,
         &c.accuracyProgressElements, &Hub::UpgradeAccuracy},
    };
    for (int i = 0; i < 4; ++i) {
        Row& r = rows[i];
        // The lines stand 104 units apart, at y 135, 31, -73 and -177; at 90 units high they leave
        // gaps of 14.
        Image* line =
            Panel(tab, std::string(r.name) + "Row", {210, 135 - i * 104.0f}, {740, 90}, kPanel);
        Object* l = &line->GetObject();
        Label(l, "Name", r.label, 26, {-250, 14}, {220, 40}, kText, true, TextAlign::MiddleLeft);
        values->rows[i] = Label(l, "Value", "", 20, {-250, -20}, {220, 30}, kAccent, false,
                                TextAlign::MiddleLeft);
        // Five pips match the top level of 5. They are added from left to right, at x -90, -46,
        // -2, 42 and 86, so element 0 of the vector is the leftmost. The vector is appended to and
        // not cleared, so this builder must run once per controller.
        for (int p = 0; p < 5; ++p) {
            Image* pip =
                Panel(l, "Pip" + std::to_string(p + 1), {-90 + p * 44.0f, 0}, {36, 26}, kText);
            r.pips->emplace_back(pip);
        }
        Panel(l, "Coin", {150, 0}, {34, 34}, Color::White(), "sprites/actors/coin.svg");
        *r.price =
            Label(l, "Price", "", 28, {210, 0}, {90, 50}, kAccent, true, TextAlign::MiddleLeft);
        // Copied out because r refers to the local table, which is gone by the time the button is
        // pressed; the lambda keeps the member pointer by value and applies it to the hub.
        auto action = r.action;
        Button* b = Control(l, "UpgradeButton", "+", {320, 0}, {80, 66}, kGreen, 44,
                            [hub, action] { (hub->*action)(); });
        *r.button = &b->GetObject();
    }
    tab->SetActive(false);
}

void BuildInfoPopup(Object* canvas, Hub& c) {
    Hub* hub = &c;
    // The zero size is a placeholder, as Stretch() sets the rectangle on the next line. The shade
    // is also the popup's root, so switching it on or off takes the card along.
    Image* shade = Panel(canvas, "InfoPopup", {0, 0}, {0, 0}, Color{0, 0, 0, 0.6f});
    shade->GetObject().GetComponent<RectTransform>()->Stretch();
    Image* card = Panel(&shade->GetObject(), "Card", {0, 0}, {640, 360}, kPanel);
    Object* k = &card->GetObject();
    Label(k, "Title", "HOW TO GROW", 40, {0, 120}, {600, 60}, kAccent, true);
    Text* t = Label(k, "Text",
                    "Levels give coins and XP. Spend coins on weapons and upgrades; finish every "
                    "level of a planet to open the next one. Your health grows with the levels "
                    "you complete.",
                    24, {0, 20}, {560, 140}, kText);
    t->wrap = true;
    Control(k, "CloseButton", "CLOSE", {0, -120}, {240, 70}, kGreen, 30,
            [hub] { hub->CloseInfoPopup(); });
    c.infoPopup = &shade->GetObject();
    shade->GetObject().SetActive(false);
}
}  // namespace

namespace {
// The daily reward as the hub offers it when it opens: built under the hub's slot, paid twice
// after a rewarded advertisement watched to the end.
bool OfferDailyReward(AllInOneMenuController& hub) {
    // Returns true only once a popup has been built and shown. The slot is tested before
    // ShowDailyReward(), so without a slot that call is not made at all.
    Object* slot = hub.dailyRewardSlot.Get();
    if (!slot || !DailyRewardController::ShowDailyReward()) return false;
    DailyRewardController* reward = BuildDailyRewardPopup(*slot);
    if (!reward) return false;
    reward->playerGroup = hub.playerGroup;
    // The manager is looked up at each call and not captured, so one that appears or goes away
    // later is handled; with none present, no advertisement counts as ready.
    reward->isRewardedAdReady = [] {
        return AdvertisementManager::Instance &&
               AdvertisementManager::Instance->IsRewardedAdReady();
    };
    reward->showRewardedAd = [] {
        if (AdvertisementManager::Instance) AdvertisementManager::Instance->ShowRewardedAd();
    };
    // Stores the hub's address in the popup, so the hub must outlive it. UpdateMenu() lets the hub
    // show the new amounts after the reward is paid.
    reward->onRewardGranted = [h = &hub] { h->UpdateMenu(); };
    // Comes last, so that the callbacks and the player group are in place before the popup
    // appears.
    reward->Show();
    return true;
}
}  // namespace

void BuildMainMenuScene(SceneBuild&) {
    // These hooks are shared and not fields of the controller. They are set before it is created,
    // so they are ready whenever its code first runs.
    HubPlugins::settingsPopup = SettingsPopupPrefab;
    HubPlugins::dailyReward = OfferDailyReward;
    BuildMenuMusic();
    Object* canvas = UiFactory::Canvas("Canvas");
    Fill(canvas, "Background")->AddComponent<Image>()->color = kNight;
    Object* controllerObject = Object::Create("AllInOneMenuController");
    auto* c = controllerObject->AddComponent<AllInOneMenuController>();
    const GameRecords& records = ContentRecords::Get();
    c->planetsCollection = records.planets;
    c->weaponsCollection = records.weapons;
    c->canvasPanel = canvas;
    c->noConnectionError = NoConnectionErrorMessage();

    BuildLobby(canvas, *c);
    BuildPlanetsTab(canvas, *c);
    BuildWeaponsTab(canvas, *c);
    BuildUpgradesTab(canvas, *c);
    BuildTopBar(canvas, *c);
    Hub* hub = c;
    // One back button on the canvas serves all the tabs instead of each having its own. It starts
    // hidden because the lobby, where it leads, is the tab shown first.
    Button* back = Control(canvas, "BackButton", "BACK", {-470, 200}, {240, 70},
                           Color{0.22f, 0.27f, 0.45f, 1.0f}, 30,
                           [hub] { hub->OnMainMenuButtonClicked("MAIN_MENU"); });
    c->backButton = &back->GetObject();
    back->GetObject().SetActive(false);
    BuildInfoPopup(canvas, *c);
    // OfferDailyReward builds its popup under this object and gives up if the reference is empty.
    c->dailyRewardSlot = Fill(canvas, "DailyRewardSlot");
    Object* finger = HubWidgets::Finger(canvas, false);
    c->tutorialFingerHandle = finger->GetComponent<RectTransform>();
    c->tutorialFingerAnimator = finger->GetComponent<FingerPointer>();
    // The finger's spots in this layout (the finger rectangle is 90 units square).
    c->upgradesStepFinger = {{0.5f, 0.5f}, {530, 120}};   // the damage upgrade
    // The spots repeat positions from the builders and do not follow them, so moving a control
    // means changing its spot as well. The damage button, for example, is at x 210 + 320 = 530 and
    // y 135, and its spot above is (530, 120).
    c->weaponsStepFinger = {{0.5f, 0.5f}, {-124, -245}};  // the second weapon's buy control
    c->planetsStepFinger = {{0.5f, 0.5f}, {-10, -220}};   // the second planet's select control
    c->backControlFinger = {{0.0f, 1.0f}, {125, -115}};
    // Measured from the lower right corner, as PLAY is. The button's centre is at (-16 - 110, 12 +
    // 60) = (-126, 72); this spot is 45 units, half the finger, nearer the corner both ways, which
    // centres the finger on the button if its pivot is that corner too.
    c->playControlFinger = {{1.0f, 0.0f}, {-81, 27}};
    c->weaponsStepListX = 0.0f;  // the second weapon is in view at the list's start
    c->loadingGeneral = HubWidgets::AdLoadingPanel(canvas);
    // LoadingGroup returns its root object and passes the text and the slider back through these
    // two pointers, which is why the fields are filled after the call.
    Text* loadingText = nullptr;
    Slider* loadingSlider = nullptr;
    c->loadingGroup = HubWidgets::LoadingGroup(canvas, &loadingText, &loadingSlider);
    c->loadingText = loadingText;
    c->loadingSlider = loadingSlider;
}
