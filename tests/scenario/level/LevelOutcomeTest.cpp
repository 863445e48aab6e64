/*
 * Plays levels through the LevelRun harness and checks what the player is left with after winning,
 * dying, continuing, restarting or leaving. A test opens a level, starts play and forces an
 * outcome by raising the game's own events, emptying the hero's health or moving the hero to the
 * portal, then taps panel buttons by scene path. Results are read back from the game controller,
 * the global time scale, the key-value store and the analytics file in the test's temporary
 * directory. Order matters: the level has to be open before its controllers are used, and a panel
 * has to be waited for before its buttons are tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "actors/Coin.h"
#include "actors/enemies/EnemyController.h"
#include "actors/firearm/CustomFirearm.h"
#include "actors/firearm/CustomFirearmFire.h"
#include "core/GameController.h"
#include "level/LoseGamePanel.h"
#include "level/StageCompletedPanel.h"
#include "monetisation/AdvertisementManager.h"
#include "platform/ads/HouseAdCard.h"
#include "platform/input/Input.h"
#include "platform/kit/FirearmDescription.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Text.h"
#include "support/LevelRun.h"

// How a level ends: completion with its stars and rewards, death and continue, restart, and
// every way a rewarded or interstitial advertisement can go for its callers.

namespace {
// These are plain char pointers, so a longer path has to begin with std::string(...): adding a
// literal directly to one of them does not compile.
const char* kRewards = "ScreenSpaceCameraCanvas/StageRewardsPanel";
const char* kCompleted = "ScreenSpaceCameraCanvas/StageCompletedPanel";
const char* kLastChance = "MainCanvas/LoseGamePanel";
const char* kGameOver = "MainCanvas/LoseGameSecond";
const char* kPopup = "MainCanvas/InformPopup";
const char* kAdCard = "HouseAdCard";
const char* kAdClose = "HouseAdCard/Background/CloseButton";

// A missing object or component gives a marker string holding the path, so a failed comparison
// prints which text was absent and the test does not stop on a null pointer.
std::string TextAt(const std::string& path) {
    Object* o = SceneManager::Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text : "<no text at " + path + ">";
}

AppOptions Ads(const std::string& ready) {
    AppOptions o;
    o.adsReady = ready;
    return o;
}

// The app-analytics events logged so far, by name.
std::vector<std::string> AppEvents(const std::string& dataDir) {
    // The file is read from its start on each call, so this can be polled while the level is still
    // running. A file that does not exist yet simply gives an empty list.
    std::vector<std::string> names;
    std::ifstream in(dataDir + "/app_analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
        // With exceptions turned off, a line that is not valid JSON, such as one only half
        // written, parses to a discarded value. That value is not an object, so the check below
        // skips it.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("name")) names.push_back(j["name"].get<std::string>());
    }
    return names;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A level opened, its hub hints already seen (so completion shows the rewards panel).
struct Level {
    // The directory has to be declared before the run: members are built in this order, and the
    // run's initialiser already asks for the path. They are destroyed in reverse, so the run ends
    // while the directory object still exists.
    TempDir dir;
    LevelRun run;
    // The planet counts from zero and the level number from one: (0, 1) is the first level of the
    // first planet and (2, 12) the twelfth level of the third.
    explicit Level(int planet = 0, int number = 1, AppOptions o = {})
        : run(dir.Path(), planet, number, std::move(o)) {}
    bool Open() {
        // A failed open returns before G() is used, because G() dereferences the controller
        // instance without a check.
        if (!run.Open()) return false;
        GameController& g = G();
        g.SetCompletedUpgradeTutorial();
        g.SetCompletedWeaponsTutorial();
        g.SetCompletedPlanetTutorial();
        g.CompletedSelectedPlanetTutorial();
        return true;
    }
    GameController& G() { return *GameController::Instance; }
    // Looked up again on each call because a reload brings a new controller object. A reference
    // kept across NextLevelScene would point at the old one. The pointer is not checked, so use
    // this only while a level scene is loaded.
    PlayController& C() { return *run.Controller(); }
    bool Wait(const std::string& path, int frames = 600) {
        return run.Run().RunUntil([&] { return LevelRun::Active(path) != nullptr; }, frames);
    }
    // An object that never appeared also counts as gone, so the advertisement helpers below first
    // wait for the card to show and only then for it to leave.
    bool WaitGone(const std::string& path, int frames = 600) {
        return run.Run().RunUntil([&] { return LevelRun::Active(path) == nullptr; }, frames);
    }
    // The hero's health runs out in play.
    ::testing::AssertionResult Die() {
        Player* p = C().playerComponent.Get();
        if (!p) return ::testing::AssertionFailure() << "no hero";
        // The field is written directly, so the result does not depend on damage rules. The single
        // frame lets the game react. Which panel follows depends on the continues already used, so
        // waiting for it is left to the caller.
        p->health = 0;
        p->UpdateHealthBar();
        run.Run().Frames(1);
        return ::testing::AssertionSuccess();
    }
    // Kills and coins as told, then into the portal; waits for the rewards panel.
    bool Complete(int kills, int coins) {
        // The events stand in for real kills and pickups, so no alien or coin has to be reached.
        // Complete(0, 0) is still a finished level, worth one star.
        for (int i = 0; i < kills; ++i) EnemyController::EnemyDied.Raise();
        for (int i = 0; i < coins; ++i) Coin::CoinsCollectedEvent.Raise(0);
        C().player->transform.SetPosition(C().levelParameters.portalPosition);
        if (!Wait(kRewards, 60)) return false;
        run.Run().Frames(1);  // the panel fills itself in on its first frame
        return true;
    }
    // Waits for the advertisement card and lets it run out (a rewarded card pays then).
    bool WatchAd() {
        // The card has to appear within 5 frames of the tap that asked for it, then gets up to 480
        // frames to run out. False means that one of the two did not happen.
        if (!Wait(kAdCard, 5)) return false;
        return WaitGone(kAdCard, 60 * 8);
    }
    // Closes the card as soon as it lets itself be closed.
    bool CloseAdEarly() {
        if (!Wait(kAdCard, 5)) return false;
        // Works for rewarded cards, which accept the close button after two frames. An
        // interstitial refuses it at first, so tests that meet one poll CanClose instead.
        run.Run().Frames(2);
        if (!run.Tap(kAdClose)) return false;
        return WaitGone(kAdCard, 5);
    }
    // Goes up by one for a continue paid with gems and equally for one paid with an advertisement.
    // A refused or abandoned continue leaves it as it was.
    int Continues() { return C().resotreHealthCounter; }
    // The backend's own answer lands first (it would replace ours), then option "lots".
    bool Lots() {
        const std::string test = "04_2023_ads_lots_or_control";
        if (!run.Run().RunUntil([&] { return G().currentSessionTests.count(test) > 0; }))
            return false;
        G().SetSessionAbTestOption(test, "lots");
        return true;
    }
    // Waits for the level scene that follows this one, at its start panel.
    bool NextLevelScene() {
        // The current controller is remembered and a different one awaited, so call this straight
        // after the action that reloads. Once the new scene is in place, its controller would be
        // taken for the old one and the wait would run out. The start panel is part of the
        // condition because callers use it next.
        PlayController* old = run.Controller();
        return run.Run().RunUntil([&] {
            PlayController* now = run.Controller();
            return now && now != old && now->startLevelPanelObject;
        });
    }
};
}  // namespace

TEST(LevelOutcomeTest, StarsFollowTheCountersAndAReplayKeepsTheBestAndTheCount) {
    struct Case {
        int kills, coins, stars;
    };
    // Level 1 of the first planet has 4 aliens. The attempts run one after another on one
    // install, so the best stays 3 while the latest follows each attempt.
    const Case attempts[] = {{4, 4, 3}, {4, 1, 2}, {0, 0, 1}};
    // Declared outside the loop so that saved progress carries over from one attempt to the next.
    // Level would bring a fresh directory each time, which is why this test uses LevelRun
    // directly.
    TempDir dir;
    for (const Case& k : attempts) {
        SCOPED_TRACE(k.stars);
        LevelRun run(dir.Path());
        ASSERT_TRUE(run.Open());
        GameController& g = *GameController::Instance;
        g.SetCompletedUpgradeTutorial();
        g.SetCompletedWeaponsTutorial();
        ASSERT_TRUE(run.Start());
        // The expected stars hold for four aliens: four kills with four coins give 3, four kills
        // with one coin give 2, and neither gives 1. If the map changes, this line fails before
        // the star checks can mislead.
        ASSERT_EQ(run.Controller()->totalEnemiesCount, 4);
        for (int i = 0; i < k.kills; ++i) EnemyController::EnemyDied.Raise();
        for (int i = 0; i < k.coins; ++i) Coin::CoinsCollectedEvent.Raise(0);
        run.Controller()->player->transform.SetPosition(
            run.Controller()->levelParameters.portalPosition);
        ASSERT_TRUE(run.Run().RunUntil([] { return LevelRun::Active(kRewards) != nullptr; }, 60));
        run.Run().Frames(1);
        // Read while the rewards panel is still open, so the progress has to be stored before
        // Collect is tapped.
        auto row = g.LoadProgress("Green Planet", 1);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->starsLatest, k.stars);
        EXPECT_EQ(row->starsMax, 3);
        EXPECT_EQ(g.GetCompletedLevelsForPlanet("Green Planet"), 1);  // a replay adds nothing
        EXPECT_EQ(TextAt(std::string(kRewards) + "/Card/Title"), "STAGE 1 REWARDS");
        // Collect: the stage-completed panel shows the latest stars one by one.
        ASSERT_TRUE(run.Tap(std::string(kRewards) + "/Card/CollectButton"));
        ASSERT_TRUE(run.Run().RunUntil([&] {
            Object* p = SceneManager::Find(kCompleted);
            auto* panel = p ? p->GetComponent<StageCompletedPanel>() : nullptr;
            return panel && panel->StarsShown();
        }));
        EXPECT_EQ(SceneManager::Find(kRewards), nullptr);
        EXPECT_EQ(TextAt(std::string(kCompleted) + "/Card/StageCompletedText"),
                  "STAGE 1 COMPLETED!");
        // Both directions are checked: with two stars, slots 1 and 2 must show a star and slot 3
        // must not.
        for (int star = 1; star <= 3; ++star)
            EXPECT_EQ(LevelRun::Active(std::string(kCompleted) + "/Card/StarSlot" +
                                       std::to_string(star) + "/Star") != nullptr,
                      star <= k.stars);
        EXPECT_NE(LevelRun::Active(std::string(kCompleted) + "/Card/NextStageButton"), nullptr);
    }
}

TEST(LevelOutcomeTest, TheLastLevelOfAPlanetHasNoNextStageAndEveryOtherWayLeadsOn) {
    struct Case {
        const char* button;
        const char* tab;  // "MainPageTabName" afterwards
        const char* scene;
    };
    const Case cases[] = {{"HomeButton", "", "Scenes/MainMenu"},
                          {"LooksButton", "", "Scenes/LooksNEW"},
                          {"WeaponsButton", "WEAPONS", "Scenes/MainMenu"},
                          {"UpgradesButton", "UPGRADES", "Scenes/MainMenu"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.button);
        // A button leaves the level scene, so each case needs its own finished level.
        Level l(2, 12);  // the last level of the third planet
        ASSERT_TRUE(l.Open());
        ASSERT_TRUE(l.run.Start());
        ASSERT_TRUE(l.Complete(l.C().totalEnemiesCount, l.C().totalEnemiesCount));
        ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/CollectButton"));
        ASSERT_TRUE(l.Wait(std::string(kCompleted) + "/Card/HomeButton"));
        // One more frame gives a next-stage button the chance to show before its absence is
        // checked.
        l.run.Run().Frames(1);
        EXPECT_EQ(LevelRun::Active(std::string(kCompleted) + "/Card/NextStageButton"), nullptr);
        ASSERT_TRUE(l.run.Tap(std::string(kCompleted) + "/Card/" + k.button));
        // An empty expectation is met by a missing key as well as by an empty value, since the
        // default is also empty. The tab is read before the wait for the scene, so the tap itself
        // has to store it.
        EXPECT_EQ(KeyValueStore::Main().GetString("MainPageTabName", ""), k.tab);
        EXPECT_TRUE(l.run.Run().WaitForScene(k.scene));
    }
}

TEST(LevelOutcomeTest, ExactlyFiveGemsPayOneContinueAndLeaveNone) {
    Level l;
    ASSERT_TRUE(l.Open());
    ASSERT_TRUE(l.run.Start());
    // Five gems is the exact price of one continue, so the payment has to bring the balance to 0
    // and a second continue cannot be afforded.
    l.G().availableGems(5);
    ASSERT_TRUE(l.Die());
    ASSERT_TRUE(l.Wait(kLastChance));
    // By keys, as a pad or keyboard player would: the focus starts on the advertisement
    // button, one step on is the gems button.
    l.run.Run().Frames(1);
    // A frame runs between the two keys so that the focus has moved before Confirm arrives.
    // Without it Confirm could still reach the advertisement button.
    Input::PressScriptMenuKey(Input::MenuKey::Next);
    l.run.Run().Frames(1);
    Input::PressScriptMenuKey(Input::MenuKey::Confirm);
    ASSERT_TRUE(l.WaitGone(kLastChance, 5));
    EXPECT_EQ(l.G().availableGems(), 0);
    EXPECT_EQ(TextAt("HUDCanvas/TopMenuPanel/GemsDisplay"), "0");
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(l.Continues(), 1);

    // With none left the gems button does nothing and the panel stays.
    ASSERT_TRUE(l.Die());
    ASSERT_TRUE(l.Wait(kLastChance));
    ASSERT_TRUE(l.run.Tap(std::string(kLastChance) + "/Card/RestoreWithGemsButton"));
    // The extra frames give a delayed continue time to show itself, so the checks below prove that
    // nothing happened and not merely that nothing has happened yet.
    l.run.Run().Frames(3);
    EXPECT_NE(LevelRun::Active(kLastChance), nullptr);
    EXPECT_EQ(l.Continues(), 1);
    EXPECT_EQ(Time::timeScale, 0.0f);
}

TEST(LevelOutcomeTest, ThreeContinuesThenGameOverThatOnlyLeadsOut) {
    Level l;
    ASSERT_TRUE(l.Open());
    ASSERT_TRUE(l.run.Start());
    // Plenty of gems, so that what ends the level is the limit on continues and not an empty
    // balance.
    l.G().availableGems(100);
    for (int death = 1; death <= 3; ++death) {
        SCOPED_TRACE(death);
        ASSERT_TRUE(l.Die());
        ASSERT_TRUE(l.Wait(kLastChance));
        EXPECT_EQ(SceneManager::Find(kGameOver), nullptr);
        ASSERT_TRUE(l.run.Tap(std::string(kLastChance) + "/Card/RestoreWithGemsButton"));
        ASSERT_TRUE(l.WaitGone(kLastChance, 5));
    }
    // Three continues at 5 gems each: 100 - 15 = 85. The fourth death goes to the game-over panel
    // although there are gems left for more.
    EXPECT_EQ(l.G().availableGems(), 85);
    ASSERT_TRUE(l.Die());
    ASSERT_TRUE(l.Wait(kGameOver));
    EXPECT_EQ(SceneManager::Find(kLastChance), nullptr);
    EXPECT_EQ(Time::timeScale, 0.0f);
    // Escape takes the panel's one way out, like its button.
    Input::PressScriptMenuKey(Input::MenuKey::Cancel);
    EXPECT_TRUE(l.run.Run().WaitForScene("Scenes/MainMenu"));
}

TEST(LevelOutcomeTest, ASpikeDeathRespawnsAtTheNearestPointTheEarlierOnATie) {
    struct Case {
        float heroX;
        std::vector<Vec2> points;
        Vec2 expected;
    };
    // Distance is horizontal. From x = 20 both points are 10 away and the first in the list wins,
    // although its height is further from the hero's 8 than the second's. From x = 26 the gaps are
    // 16 and 4, so the second wins. With no points at all the hero returns to the origin.
    const Case cases[] = {
        {20.0f, {{10.0f, 3.0f}, {30.0f, 5.0f}}, {10.0f, 3.0f}},  // equal distance
        {26.0f, {{10.0f, 3.0f}, {30.0f, 5.0f}}, {30.0f, 5.0f}},
        {20.0f, {}, {0.0f, 0.0f}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heroX);
        Level l;
        ASSERT_TRUE(l.Open());
        ASSERT_TRUE(l.run.Start());
        l.G().availableGems(5);
        // Replaces the map's own points, so the result depends on the case alone. This has to
        // happen before the continue, which reads them.
        l.C().levelParameters.deathWithSpikesRespawnLocations = k.points;
        l.C().player->transform.SetPosition({k.heroX, 8.0f});
        // Raising the event takes the place of touching spikes. It opens the same last-chance
        // panel as an ordinary death and also sets diedFromSpikes, which makes the continue move
        // the hero.
        Player::PlayerDiedFromSpikes.Raise();
        ASSERT_TRUE(l.Wait(kLastChance));
        ASSERT_TRUE(l.C().diedFromSpikes);
        ASSERT_TRUE(l.run.Tap(std::string(kLastChance) + "/Card/RestoreWithGemsButton"));
        // Read straight after the tap with no further frames requested here, as falling or walking
        // would move the hero off the exact point.
        const Vec2 at = l.C().player->transform.Position();
        EXPECT_FLOAT_EQ(at.x, k.expected.x);
        EXPECT_FLOAT_EQ(at.y, k.expected.y);
        EXPECT_FALSE(l.C().diedFromSpikes);
    }
}

TEST(LevelOutcomeTest, AContinueGivesTheGameStatesHealthEvenAfterADoubledStart) {
    Level l(1, 1);  // any level but the very first offers a start bonus
    ASSERT_TRUE(l.Open());
    auto* panel =
        l.C().startLevelPanelObject->GetComponent<Game::Controllers::StartLevelPanelController>();
    // Chosen by the test before the tap, so the outcome does not depend on which bonus the panel
    // offers.
    panel->rewardType = PlayController::StartLevelRewardType::Hp;
    ASSERT_TRUE(l.run.Tap("MainCanvas/StartLevelPanel/RewardButton"));
    ASSERT_TRUE(l.WatchAd());
    // The paid bonus starts play by itself, so there is no call to Start here. The time scale
    // rising above zero is the sign that it has.
    ASSERT_TRUE(l.run.Run().RunUntil([] { return Time::timeScale > 0.0f; }, 10));
    const int health = l.G().GetPlayerHealth();
    // The reference stays in use after the death, which works because a continue restores the same
    // hero in the same scene.
    Player& hero = *l.C().playerComponent.Get();
    EXPECT_EQ(hero.health, 2 * health);
    EXPECT_EQ(hero.totalHealth, 2 * health);
    l.G().availableGems(5);
    ASSERT_TRUE(l.Die());
    ASSERT_TRUE(l.Wait(kLastChance));
    ASSERT_TRUE(l.run.Tap(std::string(kLastChance) + "/Card/RestoreWithGemsButton"));
    // With a base health of 100, the bonus makes both values 200. The continue then sets health to
    // 100 and leaves totalHealth at 200, so the hero comes back with half a bar.
    EXPECT_EQ(hero.health, health);
    EXPECT_EQ(hero.totalHealth, 2 * health);  // unchanged by the continue
}

TEST(LevelOutcomeTest, EachStartBonusDoublesItsStatisticForThisAttemptOnly) {
    using Reward = PlayController::StartLevelRewardType;
    for (Reward reward : {Reward::FireRate, Reward::Damage, Reward::Hp}) {
        SCOPED_TRACE(static_cast<int>(reward));
        Level l(1, 1);
        ASSERT_TRUE(l.Open());
        Object& hero = *l.C().player.Get();
        auto* gun = hero.GetComponentInChildren<CustomFirearm>(true);
        auto* fire = hero.GetComponentInChildren<CustomFirearmFire>(true);
        ASSERT_TRUE(gun && gun->Params && fire);
        // Kept from before the bonus, because gun->Params is read again afterwards. With the
        // fire-rate bonus the gun must show twice the rate while this record still shows the old
        // one, which requires Params to point at a different record by then.
        FirearmDescription* kitRecord = gun->Params;
        const int rate = kitRecord->FireRateInMinute, damage = fire->currentWeaponDamage;
        const int health = l.C().playerComponent->health;
        l.C()
            .startLevelPanelObject->GetComponent<Game::Controllers::StartLevelPanelController>()
            ->rewardType = reward;
        ASSERT_TRUE(l.run.Tap("MainCanvas/StartLevelPanel/RewardButton"));
        ASSERT_TRUE(l.WatchAd());
        // All three statistics are checked for each bonus, so one that also changed a neighbour
        // would fail.
        EXPECT_EQ(gun->Params->FireRateInMinute, reward == Reward::FireRate ? 2 * rate : rate);
        EXPECT_EQ(fire->currentWeaponDamage, reward == Reward::Damage ? 2 * damage : damage);
        EXPECT_EQ(l.C().playerComponent->health, reward == Reward::Hp ? 2 * health : health);
        // The kit's own record outlives the attempt: it is never the one doubled.
        EXPECT_EQ(kitRecord->FireRateInMinute, rate);
    }
}

TEST(LevelOutcomeTest, EveryRestartCountsAnAttemptForTheInterstitialPolicy) {
    // Option "lots": the restart that brings the counter to 2 asks for an interstitial; the
    // interstitial sets it to 0, so the next restart (counter 1) asks for none.
    Level l;
    ASSERT_TRUE(l.Open());
    ASSERT_TRUE(l.Lots());
    // Starts the count from a known value. The three restarts below then take it to 1 without a
    // card, to 2 and back to 0 with a card, and to 1 again without one.
    l.G().levelAttemptsWithNoAds = 0;
    ASSERT_TRUE(l.run.Tap("MainCanvas/StartLevelPanel/Card/StartButton"));
    ASSERT_TRUE(l.run.Run().RunUntil([] { return Time::timeScale > 0.0f; }, 10));
    l.C().RestartLevel();
    ASSERT_TRUE(l.NextLevelScene());
    EXPECT_EQ(l.G().levelAttemptsWithNoAds, 1);  // no advertisement, still an attempt
    l.run.Controller()->RestartLevel();
    ASSERT_TRUE(l.Wait(kAdCard, 5));
    // Already 0 while the card is still on screen, so the reset belongs to showing the
    // interstitial and not to closing it.
    EXPECT_EQ(l.G().levelAttemptsWithNoAds, 0);
    EXPECT_NE(LevelRun::Active("MainCanvas/LoadingGeneral"), nullptr);
    // The card cannot be closed in its first seconds; then it can, and the level reloads.
    EXPECT_FALSE(l.run.Tap(kAdClose));
    // The card is looked up again on each poll, so if it goes away by itself the wait fails
    // cleanly instead of using a dead pointer.
    ASSERT_TRUE(l.run.Run().RunUntil(
        [] {
            Object* c = SceneManager::Find(kAdCard);
            return c && c->GetComponent<HouseAdCard>()->CanClose();
        },
        60 * 4));
    ASSERT_TRUE(l.run.Tap(kAdClose));
    ASSERT_TRUE(l.NextLevelScene());
    EXPECT_EQ(LevelRun::Active(kAdCard), nullptr);
    l.run.Controller()->RestartLevel();
    l.run.Run().Frames(2);
    EXPECT_EQ(LevelRun::Active(kAdCard), nullptr);
    EXPECT_EQ(l.G().levelAttemptsWithNoAds, 1);
}

// Every caller of an advertisement, through each way the advertisement can go.
TEST(LevelOutcomeTest, EachAdvertisementCallerThroughReadyNeverReadyAndClosedEarly) {
    enum class Way { Ready, Never, ClosedEarly };
    const Way ways[] = {Way::Ready, Way::Never, Way::ClosedEarly};
    // Indexed by the value of Way, so the order here has to match the enum.
    const char* names[] = {"ready", "never ready", "closed early"};
    for (Way way : ways) {
        const std::string name = names[static_cast<int>(way)];
        // Closing early needs an advertisement that is ready, so it shares "always" with the ready
        // way. The two differ in what go does with the card.
        const AppOptions options = Ads(way == Way::Never ? "never" : "always");
        auto go = [&](Level& l) {
            return way == Way::ClosedEarly ? l.CloseAdEarly() : l.WatchAd();
        };

        {  // The continue after death.
            SCOPED_TRACE("continue, " + name);
            // The blocks each have their own Level, destroyed at the closing brace before the next
            // is built. The game controller and the scenes are reached through globals, so two
            // levels must not be alive together.
            Level l(0, 1, options);
            ASSERT_TRUE(l.Open());
            ASSERT_TRUE(l.run.Start());
            const int gems = l.G().availableGems();
            ASSERT_TRUE(l.Die());
            ASSERT_TRUE(l.Wait(kLastChance));
            ASSERT_TRUE(l.run.Tap(std::string(kLastChance) + "/Card/RestoreWithAdsButton"));
            if (way == Way::Never) {
                ASSERT_TRUE(l.Wait(kPopup, 3));
                EXPECT_EQ(TextAt(std::string(kPopup) + "/Card/Title"), "Connection Error");
                EXPECT_EQ(TextAt(std::string(kPopup) + "/Card/Text"),
                          "Failed To load ad, check your internet connection.");
                ASSERT_TRUE(l.run.Tap(std::string(kPopup) + "/Card/OkButton"));
                EXPECT_TRUE(l.WaitGone(kPopup, 3));
                EXPECT_NE(LevelRun::Active(kLastChance), nullptr);
                EXPECT_EQ(l.Continues(), 0);
                l.run.Run().Frames(400);  // the event routine waits for the service
                EXPECT_TRUE(Has(AppEvents(l.dir.Path()), "failed_to_load_rewarded_ad"));
            } else {
                ASSERT_TRUE(go(l));
                // A rewarded card pays only when it runs out. Paid means the panel is gone, one
                // continue is counted and time runs at 1; closed early means the panel stays, none
                // is counted and time stays at 0.
                const bool paid = way == Way::Ready;
                EXPECT_EQ(LevelRun::Active(kLastChance) == nullptr, paid);
                EXPECT_EQ(l.Continues(), paid ? 1 : 0);
                EXPECT_EQ(Time::timeScale, paid ? 1.0f : 0.0f);
                EXPECT_EQ(LevelRun::Active("MainCanvas/LoadingGeneral"), nullptr);
            }
            EXPECT_EQ(l.G().availableGems(), gems);  // an advertisement costs no gems
        }
        {  // The doubled stage rewards.
            SCOPED_TRACE("double rewards, " + name);
            Level l(0, 1, options);
            ASSERT_TRUE(l.Open());
            ASSERT_TRUE(l.run.Start());
            const int coins = l.G().availableCoins(), xp = l.G().userXP();
            // Copied before completion, so the sums below use the rewards this level started with.
            const LevelParameters lp = l.C().levelParameters;
            ASSERT_TRUE(l.Complete(0, 0));
            ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/Collect2XButton"));
            int times = 1;
            if (way == Way::Never) {
                ASSERT_TRUE(l.Wait(kPopup, 3));
                EXPECT_EQ(TextAt(std::string(kPopup) + "/Card/Title"), "Connection Error");
                ASSERT_TRUE(l.run.Tap(std::string(kPopup) + "/Card/OkButton"));
            } else {
                ASSERT_TRUE(go(l));
                if (way == Way::Ready) times = 2;
            }
            // The single reward is already in the balance here although the plain collect has not
            // been tapped. From 100 coins with a reward of 50, a watched advertisement gives 200
            // and the other two ways give 150.
            EXPECT_EQ(l.G().availableCoins(), coins + times * lp.coinsReward);
            EXPECT_EQ(l.G().userXP(), xp + times * lp.xpReward);
            if (way == Way::Ready) {
                EXPECT_TRUE(l.Wait(kCompleted, 120));  // the claim follows the reward
            } else {
                // Still single, still on the rewards panel: the plain collect goes on.
                ASSERT_NE(LevelRun::Active(kRewards), nullptr);
                if (way == Way::ClosedEarly) {  // and 2X may be tried again
                    ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/Collect2XButton"));
                    ASSERT_TRUE(l.CloseAdEarly());
                }
                ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/CollectButton"));
                EXPECT_TRUE(l.Wait(kCompleted, 120));
                // The plain collect moves on to the next panel without paying again, and the
                // second abandoned 2X attempt has added nothing either.
                EXPECT_EQ(l.G().availableCoins(), coins + lp.coinsReward);
            }
        }
        {  // The start bonus.
            SCOPED_TRACE("start bonus, " + name);
            Level l(1, 1, options);
            ASSERT_TRUE(l.Open());
            Object* bonus = LevelRun::Active("MainCanvas/StartLevelPanel/RewardButton");
            if (way == Way::Never) {
                EXPECT_EQ(bonus, nullptr);  // hidden while no advertisement is ready
                EXPECT_TRUE(l.run.Start());
            } else {
                ASSERT_NE(bonus, nullptr);
                auto* panel = l.C()
                                  .startLevelPanelObject
                                  ->GetComponent<Game::Controllers::StartLevelPanelController>();
                panel->rewardType = PlayController::StartLevelRewardType::Hp;
                ASSERT_TRUE(l.run.Tap("MainCanvas/StartLevelPanel/RewardButton"));
                ASSERT_TRUE(go(l));
                l.run.Run().Frames(3);
                const int health = l.G().GetPlayerHealth();
                if (way == Way::Ready) {
                    EXPECT_EQ(Time::timeScale, 1.0f);
                    EXPECT_EQ(l.C().playerComponent->health, 2 * health);
                } else {
                    EXPECT_EQ(Time::timeScale, 0.0f);  // back at the start panel
                    EXPECT_NE(l.C().startLevelPanelObject.Get(), nullptr);
                    EXPECT_EQ(l.C().playerComponent->health, health);
                    // Giving up the bonus does not use up the level: it can still be started in
                    // the ordinary way.
                    EXPECT_TRUE(l.run.Start());
                }
            }
        }
        {  // The restart, and the next stage (on to the map), both with interstitials.
            SCOPED_TRACE("restart and next stage, " + name);
            Level l(0, 1, options);
            ASSERT_TRUE(l.Open());
            ASSERT_TRUE(l.Lots());
            ASSERT_TRUE(l.run.Start());
            ASSERT_TRUE(l.Complete(0, 0));
            ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/CollectButton"));
            ASSERT_TRUE(l.Wait(std::string(kCompleted) + "/Card/RestartButton", 120));
            // Well past the count of 2 at which "lots" asks for an interstitial, so this restart
            // is certain to ask for one.
            l.G().levelAttemptsWithNoAds = 5;
            ASSERT_TRUE(l.run.Tap(std::string(kCompleted) + "/Card/RestartButton"));
            if (way == Way::Never) {
                EXPECT_EQ(LevelRun::Active(kAdCard), nullptr);  // reloads at once
            } else {
                ASSERT_TRUE(l.Wait(kAdCard, 5));
                // Not closable early: the tap does nothing until the countdown allows it.
                EXPECT_FALSE(l.run.Tap(kAdClose));
                ASSERT_TRUE(l.run.Run().RunUntil(
                    [] {
                        Object* c = SceneManager::Find(kAdCard);
                        return c && c->GetComponent<HouseAdCard>()->CanClose();
                    },
                    60 * 4));
                ASSERT_TRUE(l.run.Tap(kAdClose));
            }
            ASSERT_TRUE(l.NextLevelScene());
            // The id counts from zero, so 0 is level 1, and the next stage further down has to
            // bring it to 1.
            EXPECT_EQ(l.G().selectedLevelId, 0);  // a restart stays on the level

            // Next stage: with "lots" the first planet asks for an interstitial too.
            ASSERT_TRUE(l.run.Start());
            ASSERT_TRUE(l.Complete(0, 0));
            ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/CollectButton"));
            ASSERT_TRUE(l.Wait(std::string(kCompleted) + "/Card/NextStageButton", 120));
            ASSERT_TRUE(l.run.Tap(std::string(kCompleted) + "/Card/NextStageButton"));
            if (way != Way::Never) {
                ASSERT_TRUE(l.Wait(kAdCard, 5));
                EXPECT_TRUE(l.run.Run().InScene("Scenes/Level"));  // held while it shows
                ASSERT_TRUE(l.run.Run().RunUntil(
                    [] {
                        Object* c = SceneManager::Find(kAdCard);
                        return c && c->GetComponent<HouseAdCard>()->CanClose();
                    },
                    60 * 4));
                ASSERT_TRUE(l.run.Tap(kAdClose));
            }
            EXPECT_TRUE(l.run.Run().WaitForScene("Scenes/MapScene"));
            EXPECT_EQ(l.G().selectedLevelId, 1);
            // An interstitial that is not ready does not hold the player back: the map loads all
            // the same, and the failure is looked for in the analytics file once the event has had
            // time to arrive.
            if (way == Way::Never) {
                l.run.Run().Frames(400);
                EXPECT_TRUE(Has(AppEvents(l.dir.Path()), "failed_to_load_interstitial_ad"));
            }
        }
    }
}

TEST(LevelOutcomeTest, TheLevelEventManagerReportsEachOutcome) {
    struct Case {
        // The way picks the branch below and labels the failure output. The other two fields are
        // the event named after the level and the value that level_end has to carry. Restarting
        // from pause counts as quitting, while restarting after a death counts as failing.
        const char* way;
        const char* named;
        const char* value;
    };
    const Case cases[] = {{"quit", "level_quit_green_planet_1", "quit"},
                          {"restart from pause", "level_quit_green_planet_1", "quit"},
                          {"die and restart", "level_failed_green_planet_1", "failed"},
                          {"complete", "level_completed_green_planet_1", "completed"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.way);
        Level l;
        ASSERT_TRUE(l.Open());
        // Play starts only once analytics is ready, as the checks below expect the level_start
        // event as well as the closing ones.
        ASSERT_TRUE(l.run.Run().RunUntil([&] { return l.G().analyticsReady; }));
        ASSERT_TRUE(l.run.Start());
        const std::string way = k.way;
        if (way == "quit" || way == "restart from pause") {
            l.C().PauseGame();
            ASSERT_TRUE(l.Wait("MainCanvas/PauseOverlay/Card/ExitButton", 3));
            ASSERT_TRUE(l.run.Tap(way == "quit" ? "MainCanvas/PauseOverlay/Card/ExitButton"
                                                : "MainCanvas/PauseOverlay/Card/RestartButton"));
        } else if (way == "die and restart") {
            ASSERT_TRUE(l.Die());
            ASSERT_TRUE(l.Wait(kLastChance));
            ASSERT_TRUE(l.run.Tap(std::string(kLastChance) + "/Card/RestartButton"));
        } else {
            ASSERT_TRUE(l.Complete(0, 0));
            ASSERT_TRUE(l.run.Tap(std::string(kRewards) + "/Card/CollectButton"));
            ASSERT_TRUE(l.Wait(std::string(kCompleted) + "/Card/HomeButton", 120));
            ASSERT_TRUE(l.run.Tap(std::string(kCompleted) + "/Card/HomeButton"));
        }
        // Whatever the way out, the level scene ends and reports once.
        ASSERT_TRUE(l.run.Run().RunUntil([&] { return Has(AppEvents(l.dir.Path()), k.named); }));
        const auto events = AppEvents(l.dir.Path());
        EXPECT_TRUE(Has(events, "level_start"));
        EXPECT_TRUE(Has(events, "level_end"));
        EXPECT_EQ(Has(events, "level_complete_view"), way == "complete");
        std::ifstream in(l.dir.Path() + "/app_analytics.jsonl");
        // Overwritten by each level_end line, so the last one in the file decides. The level name
        // is the planet's name followed directly by the number, with no space between them.
        bool valued = false;
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            // The object check has to come first, because value() throws on anything that is not
            // an object, including a line that failed to parse.
            if (j.is_object() && j.value("name", "") == "level_end")
                valued = j["parameters"].value("value", "") == k.value &&
                         j["parameters"].value("level_name", "") == "Green Planet1";
        }
        EXPECT_TRUE(valued);
    }
}
