/*
 * Runs the hub menu: it switches between the lobby and three tabs, spends coins and gems on
 * planets, weapons and upgrades, guides the player with a pointing finger and leaves for other
 * scenes. Start chooses what to show first. After that, button handlers and the events joined in
 * OnEnable change the GameController, and UpdateMenu copies its state back into the widgets.
 * UpdateMenu also caches the equipped weapon's levels and default price, from which Upgrade works
 * out its charge, so a change of weapon or level has to be followed by a refresh.
 */
#include "hub/AllInOneMenuController.h"

#include <cmath>

#include "analytics/ProductAnalytics.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "hub/FingerPointer.h"
#include "hub/HubPlugins.h"
#include "hub/PlanetStage.h"
#include "hub/SceneLoading.h"
#include "hub/SettingsPopup.h"
#include "hub/Weapon.h"
#include "looks/PlayerAppearance.h"
#include "monetisation/AdvertisementManager.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Focus.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using Quorvex::ProductAnalytics::ProductAnalytics;
using TutorialType = ProductAnalytics::TutorialEventTypeEnum;
using TutorialName = ProductAnalytics::TutorialNameEnum;
using WeaponEventName = ProductAnalytics::WeaponEventNameEnum;
using UpgradeType = ProductAnalytics::WeaponUpgradeTypeEnum;

namespace {
// A reference that yields null is skipped, so callers needn't check that a widget is present.
void Show(const Ref<Object>& o, bool shown) {
    if (Object* x = o.Get()) x->SetActive(shown);
}
Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}
// The lobby's own name is left out on purpose: OnMainMenuButtonClicked handles "MAIN_MENU" in its
// last branch, and a guided step treats going there differently from changing tabs.
bool IsTab(const std::string& n) {
    return n == "UPGRADES" || n == "WEAPONS" || n == "PLANETS";
}
}  // namespace

// ---- Lifecycle ----

void AllInOneMenuController::OnEnable() {
    // The handlers capture a bare this, so they mustn't outlive the controller. Their
    // subscriptions are held in subscriptions_, which OnDisable empties.
    subscriptions_.push_back(
        PlanetStage::PlanetPurchased.Subscribe([this](int id) { OnPlanetPurchased(id); }));
    subscriptions_.push_back(
        PlanetStage::PlanetSelected.Subscribe([this](int id) { OnPlanetSelected(id); }));
    subscriptions_.push_back(Weapon::WeaponPurchased.Subscribe(
        [this](const std::string& n, int c, bool g, int p) { OnWeaponPurchased(n, c, g, p); }));
    subscriptions_.push_back(Weapon::WeaponSelected.Subscribe(
        [this](const std::string& n, int c, bool g, int p) { OnWeaponSelected(n, c, g, p); }));
    subscriptions_.push_back(
        HubPlugins::ClosedSettingsPopup.Subscribe([this] { OnCloseSettingsPopup(); }));
    subscriptions_.push_back(
        SettingsPopup::ClosedSettingsPopup.Subscribe([this] { OnCloseSettingsPopup(); }));
    subscriptions_.push_back(
        AdvertisementManager::RewardVideoStartedEvent.Subscribe([this] { OpenAdLoadingPanel(); }));
    subscriptions_.push_back(
        AdvertisementManager::RewardVideoEndEvent.Subscribe([this] { CloseAdLoadingPanel(); }));
    // Escape, Back or the east button: an open pop-up or tab closes, the lobby stays.
    subscriptions_.push_back(UiFocus::BackPressed.Subscribe([this] {
        // Once a scene change has begun, Back does nothing. Otherwise one press closes one layer,
        // the info pop-up before the tab beneath it.
        if (loading_) return;
        if (Object* p = infoPopup.Get(); p && p->ActiveSelf()) {
            CloseInfoPopup();
            return;
        }
        // Goes through the button handler and not straight to ShowTab, so the finger, the screen
        // report and the refresh are dealt with too.
        if (openTab_ != "MAIN_MENU") OnMainMenuButtonClicked("MAIN_MENU");
    }));
}

void AllInOneMenuController::OnDisable() {
    subscriptions_.clear();
}

void AllInOneMenuController::Start() {
    // The opening sequence spends one-time state such as tutorial flags and the requested tab, so
    // a repeated Start mustn't run it again.
    if (opened_) return;
    opened_ = true;
    OpeningSequence();
}

// Fills the lobby and then takes the first branch that applies: upgrade tutorial, weapons
// tutorial, planet tutorial, newly unlocked planet or plain opening. At most one guided step
// starts per opening, and the order of the tests sets which one wins.
void AllInOneMenuController::OpeningSequence() {
    GameController* g = GameController::Instance;
    // UpdateMenu has to come before the branches, because it fills the damage level and default
    // price that the upgrade tutorial's test reads.
    UpdateMenu();
    if (!g) return;
    if (Text* t = userLevelText.Get()) t->text = std::to_string(g->userLevel());
    const int done = g->XpCompletedForNextLevel(), total = g->XpTotalForNextLevel();
    if (Slider* s = userProgressSlider.Get()) {
        // Divided as doubles, since int division would leave the bar at 0 until the level was
        // complete: 30 of 120 gives 0.25.
        s->SetValueWithoutNotify(static_cast<float>(static_cast<double>(done) / total));
        s->interactable = false;
    }
    if (Text* t = userProgressText.Get())
        t->text = std::to_string(done) + "/" + std::to_string(total);
    if (Text* t = currentHpText.Get()) t->text = std::to_string(g->GetPlayerHealth()) + " HP";

    // The daily reward hook is optional. The player group is hidden only when the hook is set and
    // returns true.
    if (HubPlugins::dailyReward && HubPlugins::dailyReward(*this)) Show(playerGroup, false);

    struct Step {
        const char* tab;
        TutorialName name;
        const char* appEvent;
    };
    // Opening the step's tab by a simulated click leaves the finger visible, because the three
    // steps use names that IsTab accepts. The flag passed in marks part 1 of that tutorial as
    // running.
    auto startStep = [&](const Step& s, const FingerSpot& spot, bool& flag) {
        flag = true;
        PlaceFinger(spot);
        ShowFinger(true);
        if (FingerPointer* f = tutorialFingerAnimator.Get()) f->SetTrigger("AnimateFinger");
        OnMainMenuButtonClicked(s.tab);
        if (ProductAnalytics* a = ProductAnalytics::Instance)
            a->TutorialEvent(TutorialType::StartTutorial, s.name);
        StartAppEvent(s.appEvent);
    };
    // Asks for strictly more coins than the price: with a price of 100, the step needs at least
    // 101 coins. The damage level must also still be at its start.
    if (!g->GetCompletedUpgradeTutorial() &&
        g->availableCoins() >
            GetWeaponUpgradePriceCoins(weaponDefaultUpgradePrice, weaponDamageLevel) &&
        weaponDamageLevel <= 1) {
        // Marked as completed when the step starts, not when the player finishes it, so leaving
        // halfway doesn't bring it back at the next opening.
        g->SetCompletedUpgradeTutorial();
        startStep({"UPGRADES", TutorialName::Upgrades, "upgrades_tutorial_started"},
                  upgradesStepFinger, showingUpgradeTutorial);
    } else if (g->showWeaponsTutorialNow && g->ShouldShowNewWeaponAvailable()) {
        g->SetCompletedWeaponsTutorial();
        showingWeaponsTutorial = true;
        // The list opens at its far end, where the finger points.
        if (Object* list = weaponsContainer.Get()) {
            const float x = weaponsStepListX;
            // A list inside a ScrollRect is moved through the scroll offset, and a list without
            // one by shifting its own rect. Both ways keep y as it was.
            if (ScrollRect* s = ScrollRect::Around(*list)) {
                s->SetOffset({x, s->Offset().y});
            } else if (auto* rt = list->GetComponent<RectTransform>()) {
                rt->anchoredPosition.x = x;
            }
        }
        startStep({"WEAPONS", TutorialName::Weapons, "weapons_tutorial_started"}, weaponsStepFinger,
                  showingWeaponsTutorial);
    } else if (g->ShouldShowPlanetTutorial()) {
        g->SetCompletedPlanetTutorial();
        startStep({"PLANETS", TutorialName::Planets, "planets_tutorial_started"}, planetsStepFinger,
                  showingPlanetsTutorial);
    } else if (g->ShouldShowUnlockedNewPlanet()) {
        // A newly unlocked planet opens its tab without a finger, a running tutorial flag or a
        // tutorial report.
        g->CompletedSelectedPlanetTutorial();
        ShowFinger(false);
        OnMainMenuButtonClicked("PLANETS");
    } else {
        ShowFinger(false);
        // The requested tab is read and then reset before it's used, so the request counts for one
        // opening and the next one falls back to the lobby.
        const std::string tab = g->GetLoadMainTabName();
        g->SetLoadMainTabName("MAIN_MENU");
        OnMainMenuButtonClicked(tab);
        StartAppEvent("main_menu_opened");
    }
}

// ---- Tabs ----

bool AllInOneMenuController::AnyPart1() const {
    // Part 1 lasts from the start of a guided step until the player selects, buys or upgrades what
    // it asks for.
    return showingUpgradeTutorial || showingWeaponsTutorial || showingPlanetsTutorial;
}
// Part 2 follows through AdvanceToPart2: the finger first points to the way back and, once the
// lobby opens, to the play control.
bool AllInOneMenuController::AnyPart2() const {
    return showingUpgradeTutorialPart2 || showingWeaponsTutorialPart2 ||
           showingPlanetsTutorialPart2;
}

void AllInOneMenuController::OnMainMenuButtonClicked(const std::string& buttonName) {
    // The finger disappears when the player leaves the guided path. During part 1 a change between
    // tabs is still on the path; during part 2 only the return to "MAIN_MENU" is, so "SHOP" hides
    // the finger in both.
    if ((AnyPart1() && !IsTab(buttonName)) || (AnyPart2() && buttonName != "MAIN_MENU"))
        ShowFinger(false);
    if (buttonName == "SHOP") {
        ReportScreen("SHOP");
        LoadScene("Scenes/Shop");
    } else if (buttonName == "LOOKS") {
        ReportScreen("LOOKS");
        LoadScene("Scenes/LooksNEW");
    } else if (buttonName == "SETTINGS") {
        ReportScreen("SETTINGS");
        Prefab popup = settingsPopup;
        // The prefab set on the controller wins, and the hook is asked only when there is none.
        if (!popup && HubPlugins::settingsPopup) popup = HubPlugins::settingsPopup();
        if (!popup) {
            Log::Info("The settings pop-up is not in this build yet");
            return;
        }
        if (settingsCopy_.Get()) return;  // one at a time
        // Stays hidden until a settings-closed event reaches OnCloseSettingsPopup.
        Show(playerGroup, false);
        settingsCopy_ = Object::Instantiate(popup, mainMenuLobbyContainer.Get());
    } else if (IsTab(buttonName)) {
        ReportScreen(buttonName);
        ShowTab(buttonName);
        UpdateMenu();
    } else {
        // A name that matched nothing above also ends up here, so an unknown tab request opens the
        // lobby.
        ReportScreen("MAIN_MENU");
        if (AnyPart2()) PlaceFinger(playControlFinger);
        ShowTab("MAIN_MENU");
        UpdateMenu();
    }
}

// Callers pass only "MAIN_MENU" or a name checked by IsTab; another name would hide all four tabs.
// The Back handler reads openTab_ to decide whether there is a tab to close.
void AllInOneMenuController::ShowTab(const std::string& tab) {
    openTab_ = tab;
    Show(mainMenuTab, tab == "MAIN_MENU");
    Show(planetsTab, tab == "PLANETS");
    Show(weaponsTab, tab == "WEAPONS");
    Show(upgradesTab, tab == "UPGRADES");
    Show(backButton, tab != "MAIN_MENU");
}

void AllInOneMenuController::OnPlayButtonClicked() {
    ShowFinger(false);
    LoadScene("Scenes/MapScene");
}

void AllInOneMenuController::OnStatsButtonClicked() {
    ReportScreen("STATS");
    LoadScene("Scenes/Stats");
}

void AllInOneMenuController::OnLooksButtonClicked() {
    LoadScene("Scenes/LooksNEW");
}

void AllInOneMenuController::CloseInfoPopup() {
    Show(infoPopup, false);
}

// ---- Refresh ----

void AllInOneMenuController::SetSelectedLevelId() {
    GameController* g = GameController::Instance;
    if (!g) return;
    // A level set explicitly takes precedence over the one worked out from progress.
    if (g->customSelectedLevelIdIsSet) {
        g->selectedLevelId = g->customSelectedLevelId;
        return;
    }
    const LevelsCollection& c = g->selectedPlanetLevelCollection;
    const int n = g->GetCompletedLevelsForPlanet(c.worldName);
    // Ids count from 0, so the number of completed levels is also the id of the next one. With 10
    // levels, 4 completed selects id 4, and all 10 completed stays on the last, id 9.
    g->selectedLevelId = n >= static_cast<int>(c.levelParameters.size()) ? n - 1 : n;
}

int AllInOneMenuController::GetWeaponUpgradePriceCoins(int defaultUpgradePrice, int level) {
    return GameController::GetWeaponUpgradePriceCoins(defaultUpgradePrice, level);
}

// Brings the whole view in line with the GameController and can be called after any change. The
// first call with a prefab builds the tiles, and later calls update those in place. Without a
// GameController it returns before touching a widget or raising UpdateMenuEvent.
void AllInOneMenuController::UpdateMenu() {
    GameController* g = GameController::Instance;
    if (!g) return;
    SetSelectedLevelId();
    // Set before the upgrade rows are put together, because each row takes a copy of its colour.
    inactiveColor = Rgb(66, 76, 98);
    damageColor = Rgb(252, 52, 47);
    fireRateColor = Rgb(174, 48, 252);
    bulletSpeedColor = Rgb(252, 182, 49);
    accuracyColor = Rgb(48, 200, 61);
    if (Text* t = coinsText.Get()) t->text = std::to_string(g->availableCoins());
    if (Text* t = gemsText.Get()) t->text = std::to_string(g->availableGems());
    for (const PlanetParameters& p : planetsCollection.PlanetParameters)
        if (p.name == g->selectedPlanetLevelCollection.worldName)
            if (Image* i = planetBottomMenuImage.Get()) i->sprite = p.image.path;
    const std::string equipped = g->equippedWeapon();
    for (const WeaponParameters& w : weaponsCollection.weaponParameters) {
        // If no record carries the equipped name, the cached price and levels keep their earlier
        // values.
        if (w.name != equipped) continue;
        weaponDefaultUpgradePrice = w.upgradePriceCoins;
        weaponDamageLevel = g->GetPurchasedWeaponDamageLevel(w.name);
        weaponFireRateLevel = g->GetPurchasedWeaponFireRateLevel(w.name);
        weaponBulletSpeedLevel = g->GetPurchasedWeaponBulletSpeedLevel(w.name);
        weaponAccuracyLevel = g->GetPurchasedWeaponAccuracyLevel(w.name);
        if (Text* t = weaponNameText.Get()) t->text = w.name;
        if (Image* i = weaponImage.Get()) i->sprite = w.icon.path;
    }
    if (!planetTiles.empty()) {
        for (auto& tile : planetTiles)
            if (PlanetStage* p = tile.Get()) p->UpdatePlanetView();
    } else if (planetPrefab) {
        const auto& planets = planetsCollection.PlanetParameters;
        // The position in the list becomes the tile's id. OnPlanetSelected and OnPlanetPurchased
        // index the same list with the id they receive, so its order mustn't change while tiles
        // exist.
        for (size_t i = 0; i < planets.size(); ++i) {
            Object* o = Object::Instantiate(planetPrefab, planetsContainer.Get());
            auto* tile = o->GetComponent<PlanetStage>();
            // Stored even when the component is missing, so the list is no longer empty and the
            // next refresh doesn't build a second set of objects.
            planetTiles.emplace_back(tile);
            if (tile)
                tile->BuildPlanetView(planets[i].name, planets[i].image.path, static_cast<int>(i),
                                      planets[i].coinsPrice);
        }
    }
    if (!weaponsSlotsDictionary.empty()) {
        for (auto& [name, tile] : weaponsSlotsDictionary)
            if (Weapon* w = tile.Get()) w->UpdateWeaponView();
    } else if (weaponPrefab) {
        for (const WeaponParameters& w : weaponsCollection.weaponParameters) {
            Object* o = Object::Instantiate(weaponPrefab, weaponsContainer.Get());
            auto* tile = o->GetComponent<Weapon>();
            // Keyed by weapon name, so names have to be unique for every tile to be reached by
            // later refreshes.
            weaponsSlotsDictionary[w.name] = Ref<Weapon>(tile);
            if (tile)
                tile->BuildWeaponView(w.name, w.icon.path, w.priceCoins, w.description,
                                      w.isPurchasedWithGems, w.priceGems);
        }
    }
    // New tiles take their places in their rows at once, so they can be tapped this frame.
    for (Ref<Object>* container : {&planetsContainer, &weaponsContainer})
        if (Object* o = container->Get())
            if (auto* row = o->GetComponent<HorizontalLayout>()) row->Apply();
    // Holds references to the controller's widget fields but copies of the level and colour, so a
    // row is good only for this one pass.
    struct Row {
        Ref<Text>& price;
        Ref<Object>& button;
        std::vector<Ref<Image>>& pips;
        int level;
        Color color;
    };
    Row rows[] = {
        {damageUpgradePriceText, damageUpgradeButton, damageProgressElements, weaponDamageLevel,
         damageColor},
        {fireRateUpgradePriceText, fireRateUpgradeButton, fireRateProgressElements,
         weaponFireRateLevel, fireRateColor},
        {bulletSpeedUpgradePriceText, bulletSpeedUpgradeButton, bulletSpeedProgressElements,
         weaponBulletSpeedLevel, bulletSpeedColor},
        {accuracyUpgradePriceText, accuracyUpgradeButton, accuracyProgressElements,
         weaponAccuracyLevel, accuracyColor},
    };
    for (Row& r : rows) {
        if (Text* t = r.price.Get())
            t->text =
                std::to_string(GetWeaponUpgradePriceCoins(weaponDefaultUpgradePrice, r.level));
        // Level 5 is the top: the button goes away, though the price text is still written.
        Show(r.button, r.level < 5);
        // Level 3 colours pips 0 to 2 and leaves 3 and 4 inactive. The second bound allows for a
        // row with fewer than five pips.
        for (int i = 0; i < 5 && i < static_cast<int>(r.pips.size()); ++i)
            if (Image* pip = r.pips[i].Get()) pip->color = i < r.level ? r.color : inactiveColor;
    }
    // Raised last, so listeners find the tiles, rows and cached levels already up to date.
    UpdateMenuEvent.Raise();
}

// ---- Planets ----

void AllInOneMenuController::OnPlanetSelected(int planetId) {
    GameController* g = GameController::Instance;
    if (!g) return;
    const auto& planets = planetsCollection.PlanetParameters;
    // The id is used as an index, so one outside the list is dropped before the tutorial or the
    // store is touched.
    if (planetId < 0 || planetId >= static_cast<int>(planets.size())) return;
    // Choosing a planet is what completes the planets step. A purchase gets here too, since
    // OnPlanetPurchased ends by selecting.
    if (showingPlanetsTutorial)
        AdvanceToPart2(showingPlanetsTutorial, showingPlanetsTutorialPart2,
                       static_cast<int>(TutorialName::Planets));
    // Has to precede UpdateMenu, which takes the selected level and the bottom menu picture from
    // this collection.
    g->selectedPlanetLevelCollection = planets[planetId].levelsCollection;
    g->SaveIntValueToStore("selectedPlanetId", planetId);
    UpdateMenu();
}

void AllInOneMenuController::OnPlanetPurchased(int planetId) {
    GameController* g = GameController::Instance;
    const auto& planets = planetsCollection.PlanetParameters;
    if (!g || planetId < 0 || planetId >= static_cast<int>(planets.size())) return;
    const PlanetParameters& p = planets[planetId];
    // Exactly enough is accepted: 500 coins buy a planet priced at 500 and leave 0. With less,
    // nothing changes.
    if (g->availableCoins() < p.coinsPrice) return;
    g->availableCoins(g->availableCoins() - p.coinsPrice);
    g->AddItemToPurchasedPlanets(p.name);
    // Also redraws the coin counter, so the purchase needs no refresh of its own.
    OnPlanetSelected(planetId);
    StartAppEvent("purchase_planet_" + p.name);
}

// ---- Weapons ----

void AllInOneMenuController::OnWeaponPurchased(const std::string& weaponName, int coinsPrice,
                                               bool isPurchasedWithGems, int gemsPrice) {
    GameController* g = GameController::Instance;
    if (!g) return;
    // Only the currency the weapon is sold in is checked; the other price is ignored.
    if (isPurchasedWithGems ? g->availableGems() < gemsPrice : g->availableCoins() < coinsPrice)
        return;
    // Placed after the balance check, so a refused purchase leaves the guided step waiting.
    if (showingWeaponsTutorial)
        AdvanceToPart2(showingWeaponsTutorial, showingWeaponsTutorialPart2,
                       static_cast<int>(TutorialName::Weapons));
    if (isPurchasedWithGems)
        g->availableGems(g->availableGems() - gemsPrice);
    else
        g->availableCoins(g->availableCoins() - coinsPrice);
    g->AddItemToPurchasedWeapons(weaponName);
    if (ProductAnalytics* a = ProductAnalytics::Instance)
        a->WeaponEvent(WeaponEventName::PurchaseWeapon, weaponName, UpgradeType::Na);
    // Equips the new weapon at once, and the refresh in there shows the reduced balance.
    OnWeaponSelected(weaponName, coinsPrice, isPurchasedWithGems, gemsPrice);
    StartAppEvent("purchase_weapon_" + weaponName);
}

// The coin and gem arguments are part of the event's signature and go unused. The weapon is
// equipped first because UpdateMenu reads the equipped name back to find its price and levels.
void AllInOneMenuController::OnWeaponSelected(const std::string& weaponName, int, bool, int) {
    GameController* g = GameController::Instance;
    if (!g) return;
    g->equippedWeapon(weaponName);
    if (PlayerAppearance* a = playerAppearance.Get()) a->RenderPlayerAppearance();
    UpdateMenu();
}

void AllInOneMenuController::UpgradeDamage() {
    Upgrade(Stat::Damage);
}
void AllInOneMenuController::UpgradeFireRate() {
    Upgrade(Stat::FireRate);
}
void AllInOneMenuController::UpgradeBulletSpeed() {
    Upgrade(Stat::BulletSpeed);
}
void AllInOneMenuController::UpgradeAccuracy() {
    Upgrade(Stat::Accuracy);
}

// Shared path for the four upgrade buttons: it prices the step from the cached level, takes the
// coins, stores the next level, reports and refreshes.
void AllInOneMenuController::Upgrade(Stat stat) {
    GameController* g = GameController::Instance;
    if (!g) return;
    struct Kind {
        int level;
        void (GameController::*set)(const std::string&, int);
        UpgradeType type;
        const char* appEvent;
    };
    // The order of the entries has to match the numeric order of Stat, which picks one by index
    // below. The levels are copies taken before payment, so price and new level start from the
    // same figure.
    const Kind kinds[] = {
        {weaponDamageLevel, &GameController::SetPurchasedWeaponDamageLevel, UpgradeType::Damage,
         "damage_upgrade"},
        {weaponFireRateLevel, &GameController::SetPurchasedWeaponFireRateLevel,
         UpgradeType::FireRate, "firerate_upgrade"},
        {weaponBulletSpeedLevel, &GameController::SetPurchasedWeaponBulletSpeedLevel,
         UpgradeType::BulletSpeed, "bulletspeed_upgrade"},
        {weaponAccuracyLevel, &GameController::SetPurchasedWeaponAccuracyLevel,
         UpgradeType::Accuracy, "accuracy_upgrade"},
    };
    const Kind& k = kinds[static_cast<int>(stat)];
    const int price = GetWeaponUpgradePriceCoins(weaponDefaultUpgradePrice, k.level);
    if (g->availableCoins() < price) return;
    // Does nothing unless part 1 of the upgrade tutorial is running, so later upgrades don't
    // report a completion again.
    auto advance = [&] {
        if (showingUpgradeTutorial)
            AdvanceToPart2(showingUpgradeTutorial, showingUpgradeTutorialPart2,
                           static_cast<int>(TutorialName::Upgrades));
    };
    // The damage step reports its upgrade before the tutorial completes; the others after.
    if (stat != Stat::Damage) advance();
    g->availableCoins(g->availableCoins() - price);
    const std::string weapon = g->equippedWeapon();
    (g->*k.set)(weapon, k.level + 1);
    if (ProductAnalytics* a = ProductAnalytics::Instance)
        a->WeaponEvent(WeaponEventName::UpgradeWeapon, weapon, k.type);
    if (stat == Stat::Damage) advance();
    // Reads the stored level back into the cached fields. Without it, the next tap would be priced
    // from the old level and store the same level again.
    UpdateMenu();
    StartAppEvent(k.appEvent);
}

// ---- Guided finger ----

void AllInOneMenuController::PlaceFinger(const FingerSpot& spot) {
    // Pivot and both anchors share one point, so the position is an offset from that point of the
    // parent and the finger keeps its distance from it when the parent changes size.
    RectTransform* f = tutorialFingerHandle.Get();
    if (!f) return;
    f->pivot = spot.anchors;
    f->anchorMin = spot.anchors;
    f->anchorMax = spot.anchors;
    f->anchoredPosition = spot.position;
}

void AllInOneMenuController::ShowFinger(bool shown) {
    if (RectTransform* f = tutorialFingerHandle.Get()) f->GetObject().SetActive(shown);
}

// The references let one method flip the flag pair of whichever tutorial calls it. The name
// arrives as an int and is cast back to TutorialName, so callers must pass a value of that enum.
// The finger is moved but not shown or hidden here.
void AllInOneMenuController::AdvanceToPart2(bool& part1, bool& part2, int tutorialName) {
    part1 = false;
    part2 = true;
    if (ProductAnalytics* a = ProductAnalytics::Instance)
        a->TutorialEvent(TutorialType::CompleteTutorial, static_cast<TutorialName>(tutorialName));
    PlaceFinger(backControlFinger);
}

// ---- Ads and settings ----

void AllInOneMenuController::OpenAdLoadingPanel() {
    // loadingGeneral covers the wait for an advertisement; scene changes use loadingGroup instead.
    Show(loadingGeneral, true);
}

void AllInOneMenuController::CloseAdLoadingPanel() {
    Show(loadingGeneral, false);
    releaseLoadLevel = true;
}

// Serves both settings-closed events and undoes the hiding done when the pop-up was opened.
void AllInOneMenuController::OnCloseSettingsPopup() {
    Show(playerGroup, true);
}

// ---- Reports ----

void AllInOneMenuController::ReportScreen(const std::string& screenName) {
    if (ProductAnalytics* a = ProductAnalytics::Instance) a->UIViewScreenEvent(screenName);
}

void AllInOneMenuController::StartAppEvent(const std::string& eventName) {
    // Started as a routine of its own, so callers don't wait for its result.
    StartRoutine(CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine(eventName));
}

// ---- Scene changes ----

void AllInOneMenuController::LoadScene(const std::string& sceneName) {
    // The first accepted request wins, and later ones are ignored while it loads. An unavailable
    // scene returns before loading_ is set, which leaves the menu usable.
    if (loading_ || !SceneLoading::Available(sceneName)) return;
    loading_ = true;
    StartRoutine(LoadSceneRoutine(sceneName));
}

// Takes the name by value because the coroutine goes on after LoadScene has returned; a reference
// could be left pointing to a string that no longer exists.
Routine AllInOneMenuController::LoadSceneRoutine(std::string sceneName) {
    // Hidden before the first suspension, so the tabs and buttons are already gone while the load
    // is awaited.
    for (Ref<Object>* o : {&planetsTab, &weaponsTab, &upgradesTab, &buttonLooks, &buttonStats,
                           &statsGroup, &bottomMenu, &backButton})
        Show(*o, false);
    Show(loadingGroup, true);
    co_await SceneLoading::GateThenLoad(sceneName, noConnectionError, canvasPanel, loadingText,
                                        loadingSlider);
}
