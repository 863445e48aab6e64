/*
 * Builds the map of the selected planet and leads from it into a level or back to the menu. Start
 * runs Open once, which creates the pages, gathers their items into one list, fills each from its
 * level and scrolls to the page of the level to play. Playing may pass through an interstitial
 * advertisement, whose end event sets releaseLoadLevel and lets a waiting routine go on. Scene
 * changes go through LoadScene, where loading_ admits just one.
 */
#include "hub/MapController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "hub/AllInOneMenuController.h"
#include "hub/LevelStageListItem.h"
#include "hub/PlanetStage.h"
#include "hub/SceneLoading.h"
#include "monetisation/AdvertisementManager.h"
#include "monetisation/AdvertisementPolicy.h"
#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Focus.h"
#include "platform/ui/HorizontalLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace Map {

namespace {
void Show(const Ref<Object>& o, bool shown) {
    if (Object* x = o.Get()) x->SetActive(shown);
}
}  // namespace

// ---- Teaser ----

void LockedPlanetView::BuildPlanetView(const std::string& inputPlanetName,
                                       const std::string& inputPlanetImage, int planetIdentifier) {
    planetName = inputPlanetName;
    planetImage = inputPlanetImage;
    planetId = planetIdentifier;
    UpdatePlanetView();
}

bool LockedPlanetView::isAvailable() const {
    return PlanetStage::IsPlanetAvailable(planetId);
}

void LockedPlanetView::UpdatePlanetView() {
    if (Image* i = planetImageObject.Get()) i->sprite = planetImage;
    if (Text* t = planetNameTextField.Get()) t->text = planetName;
    if (isAvailable()) {
        Show(notAvailable, false);
        return;
    }
    Show(notAvailable, true);
    GameController* g = GameController::Instance;
    std::string previous;
    // The hint names the planet at planetId - 1. The check keeps that index inside the list;
    // otherwise the name stays empty.
    if (g && planetId >= 1 &&
        planetId - 1 < static_cast<int>(g->planetsCollection.PlanetParameters.size()))
        previous = g->planetsCollection.PlanetParameters[planetId - 1].name;
    if (Text* t = todoText.Get()) t->text = "Complete all levels on the " + previous + " to unlock";
}

// ---- Map ----

void MapController::OnEnable() {
    // The handlers capture this, so their subscriptions are kept together and OnDisable drops them
    // all at once.
    subscriptions_.push_back(LevelStageListItem::DoubleClickOnStageListItemEvent.Subscribe(
        [this] { OnPlayButtonClicked(); }));
    subscriptions_.push_back(UiFocus::BackPressed.Subscribe([this] { OnMainMenuButtonClicked(); }));
    subscriptions_.push_back(
        AdvertisementManager::RewardVideoEndEvent.Subscribe([this] { CloseAdLoadingPanel(); }));
    subscriptions_.push_back(
        AdvertisementManager::InterstitialAdEnd.Subscribe([this] { CloseAdLoadingPanel(); }));
}

void MapController::OnDisable() {
    subscriptions_.clear();
}

void MapController::Start() {
    // Open creates objects and appends to levelStageListItems, so a second run would double the
    // map.
    if (opened_) return;
    opened_ = true;
    Open();
}

void MapController::SetSelectedLevelId() {
    AllInOneMenuController::SetSelectedLevelId();
}

void MapController::AddAllBgStageListItems(const MapBgView& bg) {
    // Items are appended page by page, which is what makes the list index equal levelNumber - 1. A
    // reference that doesn't resolve is skipped, and the items after it then move down one index.
    for (const Ref<Object>& o : bg.levelItems)
        if (Object* item = o.Get())
            levelStageListItems.emplace_back(item->GetComponent<LevelStageListItem>());
}

void MapController::Open() {
    GameController* g = GameController::Instance;
    if (!g) return;
    // The finger appears on the first visit only: the tutorial is marked completed as soon as it
    // is shown, not when the player follows it.
    if (!g->GetCompletedMapTutorial()) {
        Show(TutorialFingerHandle, true);
        g->SetCompletedMapTutorial();
    } else {
        Show(TutorialFingerHandle, false);
    }
    // This has to run before selectedLevelId is read below, where it decides both the active item
    // and the page to scroll to.
    SetSelectedLevelId();
    const LevelsCollection c = g->selectedPlanetLevelCollection;
    const int n = static_cast<int>(c.levelParameters.size());
    // Rounded up to whole pages of seven: 14 levels give 2 pages and 15 give 3.
    const int pages = static_cast<int>(std::ceil(static_cast<float>(n) / 7.0f));
    Log::Info("Instantiating " + std::to_string(pages) + " bgs for " + std::to_string(n) +
              " levels on " + c.worldName);
    Object* container = levelsMapContainer.Get();
    // The first page is created whatever the level count, so the loop below starts at page 2 and
    // pages_ is at least 1.
    Object* first = Object::Instantiate(mapBgFirst, container);
    if (auto* bg = first ? first->GetComponent<MapBgView>() : nullptr) {
        if (Text* t = bg->planetNameText.Get()) t->text = c.worldName;
        AddAllBgStageListItems(*bg);
    }
    pages_ = 1;
    for (int p = 2; p <= pages; ++p) {
        Object* page = Object::Instantiate(mapBg, container);
        if (auto* bg = page ? page->GetComponent<MapBgView>() : nullptr)
            AddAllBgStageListItems(*bg);
        ++pages_;
    }
    const int done = g->GetCompletedLevelsForPlanet(c.worldName);
    for (const LevelParameters& l : c.levelParameters) {
        const int index = l.levelNumber - 1;
        // A level whose number has no item, such as 0 or one past the last item, is left out and
        // the others are still built.
        if (index < 0 || index >= static_cast<int>(levelStageListItems.size())) continue;
        // selectedLevelId counts from 0 and levelNumber from 1, hence the + 1. A level is
        // completed once the planet's completed count reaches its number.
        if (LevelStageListItem* item = levelStageListItems[index].Get())
            item->Build(c.worldName, l.levelNumber, l.levelNumber == g->selectedLevelId + 1,
                        done >= l.levelNumber, l.isBossLevel);
    }
    // Spare items on the last page are switched off: 10 levels on two pages of seven leave indices
    // 10 to 13.
    for (size_t i = static_cast<size_t>(std::max(n, 0)); i < levelStageListItems.size(); ++i)
        if (LevelStageListItem* item = levelStageListItems[i].Get())
            item->GetObject().SetActive(false);
    if (Text* t = coinsText.Get()) t->text = std::to_string(g->availableCoins());
    if (Text* t = gemsText.Get()) t->text = std::to_string(g->availableGems());

    // The page that holds the level to play.
    pageWidth_ = first ? RectTransform::CanvasRectOf(*first).w : 0.0f;
    const int selected = g->selectedLevelId + 1;
    // Zero-based page of the selected level. The correction keeps multiples of seven on the page
    // they end: level 7 gives 1 - 1 = 0, level 8 gives 1, level 14 gives 2 - 1 = 1.
    const int k = selected / 7 - (selected % 7 == 0 ? 1 : 0);
    const auto& planets = g->planetsCollection.PlanetParameters;
    // Stays -1, meaning no teaser, when this planet is the last in the collection or isn't found
    // in it by world name.
    int teaserAfter = -1;
    if (!planets.empty() && planets.back().levelsCollection.worldName != c.worldName)
        for (size_t i = 0; i < planets.size(); ++i)
            if (planets[i].levelsCollection.worldName == c.worldName) {
                teaserAfter = static_cast<int>(i);
                break;
            }
    if (teaserAfter >= 0 && teaserAfter + 1 < static_cast<int>(planets.size())) {
        const int j = teaserAfter + 1;
        Object* teaser = Object::Instantiate(lockedPlanetPrefab, container);
        // j is also the teaser's planet id, so its lock test looks at planet j - 1, the one this
        // map shows.
        if (auto* v = teaser ? teaser->GetComponent<LockedPlanetView>() : nullptr)
            v->BuildPlanetView(planets[j].levelsCollection.worldName, planets[j].image.path, j);
    }
    // The row is laid out only now, when the pages and the teaser are all in the container.
    if (container)
        if (auto* row = container->GetComponent<HorizontalLayout>()) row->Apply();
    // Shifting the container left by k page widths brings page k into view: with k = 2 and a width
    // of 1000, x drops by 2000 from its authored place.
    if (auto* rt = container ? container->GetComponent<RectTransform>() : nullptr)
        rt->anchoredPosition.x -= pageWidth_ * k;
}

void MapController::OnPlayButtonClicked() {
    // Checked first, so that a press during loading doesn't count as another attempt.
    if (loading_) return;
    GameController* g = GameController::Instance;
    if (!g) return;
    SetSelectedLevelId();
    g->levelAttemptsWithNoAds += 1;
    const bool wanted = AdvertisementPolicy::ShouldShowInterstitialAdOnMapPlayButton();
    AdvertisementManager* ads = AdvertisementManager::Instance;
    if (wanted && ads && ads->IsInterstitialAdReady()) {
        Show(loadingGeneral, true);
        // Cleared before the advertisement is shown, because its end event sets the flag; clearing
        // it afterwards could wipe out an end that had already arrived and leave the routine
        // waiting.
        releaseLoadLevel = false;
        ads->ShowInterstitialAd();
        StartRoutine(
            CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine("ad_view_interstitial"));
        StartRoutine(LoadLevelAfterAdvertisement());
        return;
    }
    // An advertisement was due but couldn't be shown, so that is reported and the level loads at
    // once.
    if (wanted)
        StartRoutine(CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine(
            "failed_to_load_interstitial_ad"));
    LoadScene("Scenes/Level");
}

Routine MapController::LoadLevelAfterAdvertisement() {
    // The level loads only once the advertisement's end event has arrived.
    while (!releaseLoadLevel) co_await NextFrame{};
    LoadScene("Scenes/Level");
}

void MapController::OnMainMenuButtonClicked() {
    LoadScene("Scenes/MainMenu");
}

void MapController::CloseAdLoadingPanel() {
    Show(loadingGeneral, false);
    releaseLoadLevel = true;
}

void MapController::LoadScene(const std::string& sceneName) {
    // An unavailable scene returns before loading_ is set, so the map stays usable. Once set, the
    // flag isn't cleared again by this class.
    if (loading_ || !SceneLoading::Available(sceneName)) return;
    loading_ = true;
    StartRoutine(LoadSceneRoutine(sceneName));
}

// The name is taken by value because the coroutine can still be suspended after LoadScene has
// returned, when a reference to the caller's string could dangle.
Routine MapController::LoadSceneRoutine(std::string sceneName) {
    Show(levelsMapContainer, false);
    for (const Ref<Object>& o : hiddenWhileLoading) Show(o, false);
    Show(loadingGroup, true);
    Show(loadingBg, true);
    co_await SceneLoading::GateThenLoad(sceneName, noConnectionError, canvasPanel, loadingText,
                                        loadingSlider);
}

// ---- Unlock announcement ----

void PlanetUnlockedPanel::Start() {
    GameController* g = GameController::Instance;
    if (!g) return;
    const auto& planets = g->planetsCollection.PlanetParameters;
    const int id = KeyValueStore::Main().GetInt("selectedPlanetId", 0);
    // The stored id may not fit the collection; the panel then keeps its authored picture and
    // texts.
    if (id < 0 || id >= static_cast<int>(planets.size())) return;
    // Picture and name come from this planet's own next-planet fields, not from the entry at id +
    // 1.
    const PlanetParameters& p = planets[id];
    std::string upper = p.nextPlanetName;
    // The lambda takes unsigned char because std::toupper is undefined for the negative values a
    // plain char can hold.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    if (Image* i = image.Get()) i->sprite = p.nextPlanetImage.path;
    if (Text* t = title.Get()) t->text = upper + " UNLOCKED!";
    if (Text* t = text.Get())
        t->text = "Travel to the " + p.nextPlanetName + " to battle new enemies!";
}

}  // namespace Map
