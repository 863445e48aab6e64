/*
 * Plays a level in its real scene and checks that the HUD, the controller, the game totals and the
 * key-value store agree at each turn: start, pause, help note, coin, kill, death, portal and exit.
 * A scene test opens a LevelRun on its own TempDir, which leaves the level held under the start
 * panel, then calls Start to let time run and steps frames through Run(). Outcomes are forced by
 * moving the hero or raising the game's static events, and read back by scene path.
 * GameController::Instance, Time and the scripted input axis are global, so starting values are
 * read after Open and compared as differences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "actors/Coin.h"
#include "actors/enemies/EnemyController.h"
#include "backend/LocalBackend.h"
#include "core/GameController.h"
#include "level/PauseOverlay.h"
#include "network/NetworkService.h"
#include "platform/input/AppLifecycle.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LevelRun.h"

namespace {
// A missing object or one without a Text gives a marker naming the path, so a failed comparison
// says which path was wrong instead of crashing on null.
std::string TextAt(const std::string& path) {
    Object* o = SceneManager::Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
}

// Call it before the level is opened on the same directory: it writes through a store of its own,
// which is gone when the function returns, so the value has to be in the file by then.
void StoreFloat(const std::string& dataDir, const std::string& key, float value) {
    KeyValueStore store;
    store.Open(KeyValueStore::FileIn(dataDir));
    store.SetFloat(key, value);
    store.Save();
}

// A copy of the shipped records with the first level of the first planet changed.
std::string CatalogueWith(const std::string& root,
                          const std::function<void(nlohmann::ordered_json& level)>& change) {
    // The whole data folder: the data root gives the maps and pictures as well as the records.
    std::filesystem::copy(ORBIT_SOURCE_DATA_DIR, root, std::filesystem::copy_options::recursive);
    // The read stream is closed before the same file is opened for writing below, which truncates
    // it.
    std::ifstream in(root + "/planets.json");
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
    in.close();
    // Indexing yields a reference into j, so the callback edits the document in place. Both zeros
    // are array positions: first planet, first level.
    change(j["PlanetParameters"][0]["levelsCollection"]["levelParameters"][0]);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the caller gets the path.
    std::ofstream(root + "/planets.json") << j.dump(2);
    return root;
}

const char* kPauseOverlay = "MainCanvas/PauseOverlay";
}  // namespace

TEST(LevelPlayTest, StartPanelHoldsTimeAndTheHeroUntilStartIsPressed) {
    TempDir dir;
    LevelRun level(dir.Path());
    ASSERT_TRUE(level.Open());
    PlayController* c = level.Controller();
    EXPECT_EQ(TextAt("HUDCanvas/TopMenuPanel/LevelNameText"), "Green Planet - Stage 1");
    EXPECT_EQ(TextAt("MainCanvas/StartLevelPanel/Card/Title"), "Stage 1: First Steps");
    EXPECT_EQ(LevelRun::Active("MainCanvas/StartLevelPanel/RewardButton"), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_TRUE(GameController::Instance->gamePaused);
    EXPECT_EQ(LevelRun::Active("TouchControls"), nullptr);
    EXPECT_EQ(c->playerComponent->health, GameController::Instance->GetPlayerHealth());

    // Input is pushed right for 90 frames, so an unchanged position shows that the stopped clock
    // holds the hero, not a lack of input.
    const float startX = level.HeroX();
    Input::SetScriptAxis(1.0f);
    level.Run().Frames(90);
    EXPECT_EQ(level.HeroX(), startX);  // held: time is stopped

    ASSERT_TRUE(level.Start());
    // Find returning null means the panel is gone altogether, while the Active check on MainCanvas
    // below asks only that nothing of it is showing. The pause overlay later appears under that
    // same canvas.
    EXPECT_EQ(SceneManager::Find("MainCanvas/StartLevelPanel"), nullptr);
    EXPECT_NE(LevelRun::Active("TouchControls"), nullptr);
    EXPECT_EQ(LevelRun::Active("MainCanvas"), nullptr);
    EXPECT_FALSE(GameController::Instance->gamePaused);
    EXPECT_TRUE(level.RunTo(startX + 5.0f, 120));
}

// Going left of the start would make the raw distance negative, about -1.5 units here. Both the
// bar and the label must stop at zero, then begin counting once the hero is past the start.
TEST(LevelPlayTest, WalkingBackwardsKeepsTravelledAtZero) {
    TempDir dir;
    LevelRun level(dir.Path());
    ASSERT_TRUE(level.Open());
    ASSERT_TRUE(level.Start());
    auto* fill =
        SceneManager::Find("HUDCanvas/TopMenuPanel/SliderProgress/Fill")->GetComponent<Image>();
    const float startX = level.HeroX();
    EXPECT_TRUE(level.RunTo(startX - 1.5f, 120));
    level.Run().Frames(30);  // against the left wall now
    EXPECT_LT(level.HeroX(), startX - 1.5f);
    EXPECT_EQ(fill->fillAmount, 0.0f);
    EXPECT_EQ(TextAt("HUDCanvas/TopMenuPanel/SliderProgress/CurrentPosition/TravelledDistance"),
              "0 m");

    ASSERT_TRUE(level.RunTo(startX + 10.0f));
    // Two more frames give the HUD time to take in the new position before it is read.
    level.Run().Frames(2);
    EXPECT_GT(fill->fillAmount, 0.0f);
    EXPECT_NE(TextAt("HUDCanvas/TopMenuPanel/SliderProgress/CurrentPosition/TravelledDistance"),
              "0 m");
}

TEST(LevelPlayTest, TotalDistanceIsTheSpanTimesTheLevelsFactor) {
    TempDir dir, records;
    // The key is the prefix, the planet's name and the level number run together. Storing the
    // factor before the level opens makes it a known 1.07, so the texts below can be worked out
    // exactly.
    StoreFloat(dir.Path(), "RandomDistanceAdjustmentNumberGreen Planet1", 1.07f);
    AppOptions o;
    // The span is 103 - 3 = 100 units, which times 1.07 gives the 107 m expected below.
    o.dataRoot = CatalogueWith(records.Path(), [](nlohmann::ordered_json& level) {
        level["playerPosition"] = {3.0, 1.5};
        level["portalPosition"] = {103.0, 1.5};
    });
    // The planet counts from 0 and the level from 1, so this opens the record edited above.
    LevelRun level(dir.Path(), 0, 1, o);
    ASSERT_TRUE(level.Open());
    EXPECT_FLOAT_EQ(level.Controller()->randomDistanceAdjustmentNumber, 1.07f);
    EXPECT_EQ(TextAt("HUDCanvas/TopMenuPanel/SliderProgress/TotalDistance"), "107 m");

    // Ten units on, the marker sits a tenth of the bar along and reads 10.7 m.
    ASSERT_TRUE(level.Start());
    PlayController* c = level.Controller();
    c->player->transform.SetPosition({13.0f, 1.5f});
    level.Run().Frames(2);
    // The distance is taken from where the hero really is after two frames, not from the 10 units
    // it was moved, so a small drift does not break the comparison. At exactly 10 the marker would
    // stand at 10 / 100 of sliderWidth.
    const float x = level.HeroX() - 3.0f;
    EXPECT_EQ(TextAt("HUDCanvas/TopMenuPanel/SliderProgress/CurrentPosition/TravelledDistance"),
              PlayController::TravelledDistanceText(x, 1.07f));
    EXPECT_NEAR(c->sliderTextCurrentPositionRectTransform->anchoredPosition.x,
                x / 100.0f * c->sliderWidth, 0.01f);
}

TEST(LevelPlayTest, HelpNoteShowsOncePerAttemptAndAgainAfterARestart) {
    TempDir dir;
    LevelRun level(dir.Path());
    ASSERT_TRUE(level.Open());
    const char* banner = "HUDCanvas/TopNotification";
    // This refers into the current controller's own parameters, so it must not be used after the
    // restart below, which rebuilds the level.
    const HelpNote& note = level.Controller()->levelParameters.helpNotes.at(0);
    // The hero starts inside the first note's range: it shows over the start panel already.
    ASSERT_TRUE(level.Run().RunUntil([&] { return LevelRun::Active(banner) != nullptr; }, 4));
    EXPECT_EQ(TextAt("HUDCanvas/TopNotificationText"), note.noteText);
    ASSERT_TRUE(level.Start());

    auto teleport = [&](float x) {
        level.Controller()->player->transform.SetPosition({x, 1.5f});
        level.Run().Frames(3);
    };
    // Five units past the note's end closes the banner. Going back to ten units after its start
    // must not reopen it, because hasShownNote is already set for this attempt.
    teleport(note.endPositionX + 5.0f);
    EXPECT_EQ(LevelRun::Active(banner), nullptr);
    teleport(note.startPositionX + 10.0f);
    EXPECT_EQ(LevelRun::Active(banner), nullptr);
    EXPECT_TRUE(level.Controller()->levelParameters.helpNotes.at(0).hasShownNote);

    // A restart rebuilds the level from a fresh copy: the note shows again.
    level.Controller()->PauseGame();
    ASSERT_TRUE(level.Tap(std::string(kPauseOverlay) + "/Card/RestartButton"));
    // The start panel was removed when play began, so a controller that has one again belongs to
    // the new attempt. The null check covers frames in which the scene is being reloaded.
    ASSERT_TRUE(level.Run().RunUntil([&] {
        return level.Controller() && level.Controller()->startLevelPanelObject &&
               LevelRun::Active(banner);
    }));
    // The flag is set on the attempt's copy of the parameters. The selected planet's collection
    // must stay unmarked, or the next attempt would copy a note that counts as shown.
    EXPECT_FALSE(GameController::Instance->selectedPlanetLevelCollection.levelParameters[0]
                     .helpNotes[0]
                     .hasShownNote);
}

// Both lifecycle events must have the same effect, so one body runs for each, with a fresh
// directory and level so that nothing carries over.
TEST(LevelPlayTest, LosingFocusOrGoingToTheBackgroundPausesALevelInPlay) {
    const std::pair<const char*, Event<>*> cases[] = {
        {"focus lost", &AppLifecycle::FocusLost},
        {"going to the background", &AppLifecycle::WillEnterBackground},
    };
    for (const auto& [name, event] : cases) {
        SCOPED_TRACE(name);
        TempDir dir;
        LevelRun level(dir.Path());
        ASSERT_TRUE(level.Open());
        // Under the start panel nothing is in play yet: no overlay.
        event->Raise();
        level.Run().Frames(2);
        EXPECT_EQ(SceneManager::Find(kPauseOverlay), nullptr);

        ASSERT_TRUE(level.Start());
        event->Raise();
        level.Run().Frames(1);
        EXPECT_NE(LevelRun::Active(kPauseOverlay), nullptr);
        EXPECT_EQ(TextAt(std::string(kPauseOverlay) + "/Card/Title"), "Green Planet Stage 1");
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_EQ(LevelRun::Active("HUDCanvas/TopMenuPanel"), nullptr);
        // The axis is held right for 30 frames under the overlay. The hero must not move until
        // Resume sets timeScale back to 1.
        const float x = level.HeroX();
        Input::SetScriptAxis(1.0f);
        level.Run().Frames(30);
        EXPECT_EQ(level.HeroX(), x);

        ASSERT_TRUE(level.Tap(std::string(kPauseOverlay) + "/Card/ResumeButton"));
        level.Run().Frames(1);
        EXPECT_EQ(SceneManager::Find(kPauseOverlay), nullptr);
        EXPECT_EQ(Time::timeScale, 1.0f);
        EXPECT_NE(LevelRun::Active("HUDCanvas/TopMenuPanel"), nullptr);
        EXPECT_TRUE(level.RunTo(x + 3.0f, 60));
    }
}

TEST(LevelPlayTest, CoinsAreCreditedAtOnceAndKeptWhenTheLevelIsLeft) {
    TempDir dir;
    LevelRun level(dir.Path());
    ASSERT_TRUE(level.Open());
    ASSERT_TRUE(level.Start());
    const int before = GameController::Instance->availableCoins();
    // Raising the event stands in for touching a coin. The balance grows by the value, 7, while
    // coinsCollectedNum grows by 1, since it counts pickups and not coins.
    Coin::CoinsCollectedEvent.Raise(7);
    EXPECT_EQ(GameController::Instance->availableCoins(), before + 7);
    EXPECT_EQ(level.Controller()->coinsCollectedNum, 1);
    EXPECT_EQ(TextAt("HUDCanvas/TopMenuPanel/CoinsDisplay"), std::to_string(before + 7));

    level.Controller()->PauseGame();
    ASSERT_TRUE(level.Tap(std::string(kPauseOverlay) + "/Card/ExitButton"));
    ASSERT_TRUE(level.Run().WaitForScene("Scenes/MainMenu"));
    // The level scene is gone by now, so the total is read from the store, where the next session
    // would find it.
    EXPECT_EQ(KeyValueStore::Main().GetInt("availableCoins", 0), before + 7);
}

TEST(LevelPlayTest, TheLevelsEnemiesArePlacedAndEachDeathCountsAtOnceEvenWhenTheAttemptIsQuit) {
    TempDir dir, records;
    AppOptions o;
    o.dataRoot = CatalogueWith(records.Path(), [](nlohmann::ordered_json& level) {
        // The outer braces make a list of one record, replacing the shipped enemies, so the
        // expected totals are exactly 1 before the kill and 0 left after it.
        level["enemyParameters"] = {{{"enemyPrefab", "enemies/patroller"},
                                     {"transformPosition", {60.0, 1.5}},
                                     {"wayPoint1Position", {56.0, 1.5}},
                                     {"wayPoint2Position", {64.0, 1.5}},
                                     {"enemyHealth", 40},
                                     {"enemyDamage", 10},
                                     {"coinLoot", 5},
                                     {"enemyWaypoints", nlohmann::ordered_json::array()}}};
    });
    LevelRun level(dir.Path(), 0, 1, o);
    ASSERT_TRUE(level.Open());
    PlayController* c = level.Controller();
    EXPECT_EQ(c->totalEnemiesCount, 1);
    Object* enemy = SceneManager::Find("Enemies")->transform.GetChild(0);
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(enemy->GetComponent<EnemyController>(), nullptr);
    EXPECT_FLOAT_EQ(enemy->transform.Position().x, 60.0f);
    ASSERT_TRUE(level.Start());

    const int killed = GameController::Instance->aliensKilled();
    // Only the event is raised; the placed enemy itself is not hurt. The counters therefore follow
    // the event alone, and the store must hold the kill before the level is left.
    EnemyController::EnemyDied.Raise();
    EXPECT_EQ(c->deadEnemiesCount, 1);
    EXPECT_EQ(c->EnemiesLeftToKill(), 0);
    EXPECT_EQ(KeyValueStore::Main().GetInt("aliensKilled", 0), killed + 1);
    c->PauseGame();
    ASSERT_TRUE(level.Tap(std::string(kPauseOverlay) + "/Card/ExitButton"));
    ASSERT_TRUE(level.Run().WaitForScene("Scenes/MainMenu"));
    // The same number is expected again after the exit: quitting neither drops the kill nor counts
    // it a second time.
    EXPECT_EQ(KeyValueStore::Main().GetInt("aliensKilled", 0), killed + 1);
}

TEST(LevelPlayTest, EnteringThePortalCreditsTheRewardsAndRatesTheAttempt) {
    // Kills and coin pickups before the portal, and the stars they earn.
    struct Case {
        bool killAll, coinForEach;
        int stars;
    };
    // Reaching the portal alone earns one star, killing every enemy makes it two, and as many coin
    // pickups as there are enemies makes it three.
    const Case cases[] = {{false, false, 1}, {true, false, 2}, {true, true, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stars);
        TempDir dir;
        LevelRun level(dir.Path());
        ASSERT_TRUE(level.Open());
        ASSERT_TRUE(level.Start());
        GameController& g = *GameController::Instance;
        const int coins = g.availableCoins(), xp = g.userXP();
        // This is a copy, so the rewards and portal position stay readable whatever happens to the
        // controller once the level ends.
        const LevelParameters lp = level.Controller()->levelParameters;
        // With no enemies the loop below would raise nothing, and the three cases would play out
        // identically.
        ASSERT_GT(lp.enemyParameters.size(), 0u);
        for (size_t e = 0; e < lp.enemyParameters.size(); ++e) {
            if (k.killAll) EnemyController::EnemyDied.Raise();
            // A value of 0 counts as a pickup but adds no coins, so the balance checked later
            // differs from the start by the level's reward alone.
            if (k.coinForEach) Coin::CoinsCollectedEvent.Raise(0);
        }
        // The hub's hints seen, so the rewards panel follows.
        g.SetCompletedUpgradeTutorial();
        g.SetCompletedWeaponsTutorial();
        level.Controller()->player->transform.SetPosition(lp.portalPosition);
        ASSERT_TRUE(level.Run().RunUntil(
            [] { return LevelRun::Active("ScreenSpaceCameraCanvas/StageRewardsPanel") != nullptr; },
            30));
        level.Run().Frames(1);  // the panel fills itself in on its first frame
        EXPECT_EQ(g.availableCoins(), coins + lp.coinsReward);
        EXPECT_EQ(g.userXP(), xp + lp.xpReward);
        EXPECT_EQ(g.GetCompletedLevelsForPlanet("Green Planet"), 1);
        auto row = g.LoadProgress("Green Planet", 1);
        ASSERT_TRUE(row.has_value());
        EXPECT_TRUE(row->completed);
        EXPECT_EQ(row->starsLatest, k.stars);
        EXPECT_EQ(TextAt("ScreenSpaceCameraCanvas/StageRewardsPanel/Card/CoinsLine/Value"),
                  std::to_string(lp.coinsReward));
        EXPECT_FALSE(level.Hero()->ActiveSelf());
    }
}

TEST(LevelPlayTest, SpikesStopTheLevelUnderTheLosePanelAndRestartRebuildsIt) {
    TempDir dir;
    LevelRun level(dir.Path());
    ASSERT_TRUE(level.Open());
    ASSERT_TRUE(level.Start());
    Object* spikes = SceneManager::ActiveScene()->FindObjectsWithTag("Spikes").at(0);
    // Two units above the spikes, the hero drops onto them and dies by ordinary contact.
    level.Controller()->player->transform.SetPosition(spikes->transform.Position() +
                                                      Vec2{0.0f, 2.0f});
    ASSERT_TRUE(level.Run().RunUntil(
        [] { return LevelRun::Active("MainCanvas/LoseGamePanel") != nullptr; }, 120));
    EXPECT_TRUE(level.Controller()->diedFromSpikes);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Read while the lose panel is still up, because the restart is what should add one to it.
    const int attempts = GameController::Instance->levelAttemptsWithNoAds;

    ASSERT_TRUE(level.Tap("MainCanvas/LoseGamePanel/Card/RestartButton"));
    // Both conditions are needed to tell the attempts apart: the dead attempt still has
    // diedFromSpikes set, and its start panel went when play began.
    ASSERT_TRUE(level.Run().RunUntil([&] {
        return level.Controller() && level.Controller()->startLevelPanelObject &&
               !level.Controller()->diedFromSpikes;
    }));
    EXPECT_EQ(GameController::Instance->levelAttemptsWithNoAds, attempts + 1);
    EXPECT_EQ(SceneManager::Find("MainCanvas/LoseGamePanel"), nullptr);
}

// Totals are whole metres and travelled distances have at most one decimal, with ties going to the
// even digit: 2.5 gives 2 and 3.5 gives 4, while 12.25 gives 12.2. A trailing zero is dropped, so
// 11.96 reads "12 m", not "12.0 m".
TEST(LevelTextTest, DistancesRoundHalvesToEven) {
    struct Case {
        float value, factor;
        const char* total;
        const char* travelled;
    };
    const Case cases[] = {
        {100.0f, 1.07f, "107 m", "107 m"}, {12.25f, 1.0f, "12 m", "12.2 m"},
        {12.35f, 1.0f, "12 m", "12.4 m"},  {12.45f, 1.0f, "12 m", "12.4 m"},
        {0.0f, 0.93f, "0 m", "0 m"},       {2.5f, 1.0f, "2 m", "2.5 m"},
        {3.5f, 1.0f, "4 m", "3.5 m"},      {11.96f, 1.0f, "12 m", "12 m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(PlayController::TotalDistanceText(c.value, c.factor), c.total);
        EXPECT_EQ(PlayController::TravelledDistanceText(c.value, c.factor), c.travelled);
    }
    // 0.125 is 12.5 percent, shown as 12.
    EXPECT_EQ(PlayController::LoadingText(0.125f), "Loading...12");
    EXPECT_EQ(PlayController::LoadingText(0.9f), "Loading...90");
}

TEST(LevelPlayTest, LeavingWaitsAtTheConnectionGateWhileTheBackendIsDown) {
    TempDir dir;
    // Declared before the LevelRun, so it is destroyed after it and outlives the game that talks
    // to it.
    LocalBackend backend;
    BackendOptions bo;
    bo.dbPath = dir.File("backend-test.db");
    ASSERT_TRUE(backend.Start(bo));
    AppOptions o;
    o.backendUrl = backend.BaseUrl();
    LevelRun level(dir.Path(), 0, 1, o);
    ASSERT_TRUE(level.Open());
    ASSERT_TRUE(level.Start());

    backend.SetDown(true);
    // The game has to notice the outage first. If Exit were tapped while IsConnected was still
    // true, the gate might let the level go.
    ASSERT_TRUE(
        level.Run().RunUntil([] { return !Quorvex::Network::NetworkService::IsConnected; }));
    level.Controller()->PauseGame();
    ASSERT_TRUE(level.Tap(std::string(kPauseOverlay) + "/Card/ExitButton"));
    const char* message = "GateCanvas/CanvasPanel/NoConnectionError";
    ASSERT_TRUE(level.Run().RunUntil([&] { return LevelRun::Active(message) != nullptr; }));
    // The loading panel is up as well: leaving has begun and is held at the gate, not refused.
    EXPECT_NE(LevelRun::Active("MainCanvas/SliderLoadingPanel"), nullptr);
    level.Run().Frames(300);  // five seconds on the game clock: still held
    EXPECT_TRUE(level.Run().InScene("Scenes/Level"));

    // Nothing is tapped after this. The held exit must carry on to the menu by itself once the
    // connection is back.
    backend.SetDown(false);
    ASSERT_TRUE(level.Run().WaitForScene("Scenes/MainMenu"));
    // The game stops before the server, so it is not left running against a backend that has gone.
    level.Run().Stop();
    backend.Stop();
}
