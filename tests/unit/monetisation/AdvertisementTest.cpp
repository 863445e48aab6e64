/*
 * Tests when advertisements are asked for and what showing one does. The policy tests set the
 * session's option and progress on the game state and read the decision. The others build a house
 * ads layer and a manager through Front, record the manager's events in order, and step frames
 * while a card counts down. Readiness comes from the "ads_ready" setting, read as a fill rate and
 * drawn from the seeded random source, so a test can predict each outcome. The main layer and the
 * settings are shared globally and are reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameController.h"
#include "monetisation/AdvertisementManager.h"
#include "monetisation/AdvertisementPolicy.h"
#include "platform/ads/HouseAdCard.h"
#include "platform/ads/HouseAdsLayer.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "support/GameStateFixture.h"

namespace {
// The key under which the tests store the session's option; the policy must read the same one.
const char* kTest = "04_2023_ads_lots_or_control";

// A bare card: the countdown and its end, no art.
Prefab BareCard() {
    // Card() searches the scene for this name, so the two strings must match.
    return {"HouseAdCard", [](Object& root) { root.AddComponent<HouseAdCard>(); }};
}
}  // namespace

class AdvertisementTest : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        Settings::Clear();
    }
    void TearDown() override {
        // The global pointer is cleared before the layer is destroyed, so it never points to a
        // dead layer.
        AdsLayer::SetMain(nullptr);
        layer_.reset();
        Settings::Clear();
        GameStateFixture::TearDown();
    }
    // The house layer as the game's, with the readiness setting, and the front on it.
    AdvertisementManager& Front(const std::string& ready) {
        // Stored before the layer and the manager exist, so that their first loads already use
        // this rate.
        Settings::Set("ads_ready", ready);
        layer_ = std::make_unique<HouseAdsLayer>();
        layer_->SetCardTemplate(BareCard());
        AdsLayer::SetMain(layer_.get());
        return *Object::Create("AdvertisementManager")->AddComponent<AdvertisementManager>();
    }
    // The front's events in the order they were raised.
    void Record() {
        // The handlers write to events_ through a pointer, so the fixture must outlive the
        // subscriptions.
        std::vector<std::string>* log = &events_;
        subs_.push_back(AdvertisementManager::InterstitialAdStart.Subscribe(
            [log] { log->push_back("InterstitialAdStart"); }));
        subs_.push_back(AdvertisementManager::InterstitialAdEnd.Subscribe(
            [log] { log->push_back("InterstitialAdEnd"); }));
        subs_.push_back(AdvertisementManager::RewardVideoStartedEvent.Subscribe(
            [log] { log->push_back("RewardVideoStartedEvent"); }));
        subs_.push_back(AdvertisementManager::RewardVideoEndEvent.Subscribe(
            [log] { log->push_back("RewardVideoEndEvent"); }));
        subs_.push_back(AdvertisementManager::RewardedVideoViewedEvent.Subscribe(
            [log] { log->push_back("RewardedVideoViewedEvent"); }));
    }
    HouseAdCard* Card() {
        Object* o = SceneManager::Find("HouseAdCard");
        return o ? o->GetComponent<HouseAdCard>() : nullptr;
    }

    std::unique_ptr<HouseAdsLayer> layer_;
    std::vector<std::string> events_;
    // Declared after events_ and so destroyed before it, while the list the handlers write to
    // still exists.
    std::vector<Subscription> subs_;
};

TEST_F(AdvertisementTest, TheRestartInterstitialFollowsTheOptionTheCounterAndTheFirstPlanet) {
    // With "lots" the second attempt is enough, whatever the progress. With "control" the same
    // count also needs 4 completed levels on the first planet: 2 attempts and 4 levels ask, 10
    // attempts and 3 levels don't.
    struct Case {
        const char* option;
        int attempts, greenCompleted;
        bool asks;
    };
    const Case cases[] = {
        {"lots", 1, 0, false},    {"lots", 2, 0, true},      {"control", 2, 4, true},
        {"control", 1, 4, false}, {"control", 10, 3, false},  // 3 levels: never
        {nullptr, 2, 4, true},                                // no answer yet: "control"
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.option ? k.option : "none") + " " + std::to_string(k.attempts) +
                     " " + std::to_string(k.greenCompleted));
        // Removes the option of the case before; without this the case with no option would
        // inherit it.
        game_->currentSessionTests.clear();
        if (k.option) game_->SetSessionAbTestOption(kTest, k.option);
        game_->levelAttemptsWithNoAds = k.attempts;
        game_->SetCompletedLevelsForPlanet("Green Planet", k.greenCompleted);
        EXPECT_EQ(AdvertisementPolicy::ShouldShowInterstitialAdOnRestart(), k.asks);
    }
}

TEST_F(AdvertisementTest, TheNextStageInterstitialAndTheMapsAlways) {
    struct Case {
        const char* planet;
        int level;
        const char* option;
        bool asks;
    };
    // "control" holds back on the first planet up to level 3 and asks from level 4; on the other
    // planets it asks from the start. "lots" asks on level 1 of the first planet too.
    const Case cases[] = {{"Frozen Planet", 1, "control", true},
                          {"Lava Planet", 2, "control", true},
                          {"Green Planet", 3, "control", false},
                          {"Green Planet", 4, "control", true},
                          {"Green Planet", 1, "lots", true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.planet) + " " + std::to_string(k.level) + " " + k.option);
        game_->SetSessionAbTestOption(kTest, k.option);
        EXPECT_EQ(AdvertisementPolicy::ShouldShowInterstitialAdOnContinue(k.level, k.planet),
                  k.asks);
    }
    EXPECT_TRUE(AdvertisementPolicy::ShouldShowInterstitialAdOnMapPlayButton());
    EXPECT_EQ(AdvertisementPolicy::DefaultAdNetwork(), "admob");
}

TEST_F(AdvertisementTest, TheReadinessSettingReadsAsAFillRate) {
    struct Case {
        const char* text;
        double rate;
    };
    // Numbers are clamped to 0..1, so "2" gives 1 and "-1" gives 0. Text that is neither a keyword
    // nor a number counts as always ready.
    const Case cases[] = {{"", 1.0},  {"always", 1.0}, {"never", 0.0}, {"0.25", 0.25},
                          {"2", 1.0}, {"-1", 0.0},     {"often", 1.0}};
    for (const Case& k : cases) EXPECT_DOUBLE_EQ(HouseAdsLayer::FillRate(k.text), k.rate) << k.text;
}

TEST_F(AdvertisementTest, AFillRateDrawsFromTheSeededSourceAndAFailedLoadTriesAgainLater) {
    // A seed whose second draw (the rewarded one's) misses the fill rate of 0.5.
    std::vector<double> draws;
    uint64_t seed = 0;
    // Tries seeds in turn and notes four draws of each, enough for two loads of both kinds. The
    // limit of 100 keeps the search finite, and the assertion after it confirms that a seed was
    // found.
    do {
        Random::Seed(++seed);
        draws.clear();
        for (int i = 0; i < 4; ++i) draws.push_back(Random::Value());
    } while (draws[1] < 0.5 && seed < 100);
    ASSERT_GE(draws[1], 0.5);
    // Seeding again rewinds the source, so the layer receives the very draws noted above.
    Random::Seed(seed);
    AdvertisementManager& front = Front("0.5");
    // One draw for each kind at start: the interstitial's, then the rewarded one's.
    const bool interstitial = draws[0] < 0.5;
    EXPECT_EQ(front.IsInterstitialAdReady(), interstitial);
    EXPECT_FALSE(front.IsRewardedAdReady());
    Frames(60);  // a second later: still the failed load, nothing drawn
    EXPECT_FALSE(front.IsRewardedAdReady());
    Frames(60 * 5);  // after the wait each failed kind draws again, in the order asked
    // Draws 0 and 1 were used at start. If the interstitial loaded, the rewarded kind is the only
    // one to draw again and gets draw 2; if not, the interstitial takes draw 2 and the rewarded
    // kind gets draw 3.
    const bool rewardedAgain = draws[interstitial ? 2 : 3] < 0.5;
    // Asked first for its effect: a failed interstitial uses up its draw here, which keeps the
    // index above right.
    front.IsInterstitialAdReady();
    EXPECT_EQ(front.IsRewardedAdReady(), rewardedAgain);
}

TEST_F(AdvertisementTest, ARewardedAdvertisementPaysOnlyWhenWatchedToTheEnd) {
    AdvertisementManager& front = Front("always");
    Record();
    front.ShowRewardedAd();
    // The start event is raised within the call, before any frame runs.
    EXPECT_EQ(events_, (std::vector<std::string>{"RewardVideoStartedEvent"}));
    ASSERT_NE(Card(), nullptr);
    EXPECT_FALSE(front.IsRewardedAdReady());  // one at a time
    ASSERT_TRUE(RunUntil([&] { return Card() == nullptr; }, 60 * 6));
    // The end is raised before the reward, so a listener hears that the show is over before it
    // pays out.
    EXPECT_EQ(events_, (std::vector<std::string>{"RewardVideoStartedEvent", "RewardVideoEndEvent",
                                                 "RewardedVideoViewedEvent"}));

    events_.clear();
    ASSERT_TRUE(front.IsRewardedAdReady());  // loaded again after the show
    front.ShowRewardedAd();
    Frames(60);
    ASSERT_NE(Card(), nullptr);
    // The end event still comes, so a listener that paused something can resume, but the viewed
    // event is left out.
    Card()->Close();  // early: no reward
    EXPECT_EQ(events_,
              (std::vector<std::string>{"RewardVideoStartedEvent", "RewardVideoEndEvent"}));
}

TEST_F(AdvertisementTest, AnInterstitialResetsTheCounterAndClosesOnlyAfterItsSeconds) {
    AdvertisementManager& front = Front("always");
    Record();
    game_->levelAttemptsWithNoAds = 7;
    front.ShowInterstitialAd();
    // The counter goes back to 0 when the advertisement is shown, not when it closes.
    EXPECT_EQ(game_->levelAttemptsWithNoAds, 0);
    ASSERT_NE(Card(), nullptr);
    Card()->Close();  // too early: it stays
    Frames(2);
    ASSERT_NE(Card(), nullptr);
    // Close is ignored until CanClose turns true, so the test waits for that and then closes the
    // card by hand.
    ASSERT_TRUE(RunUntil([&] { return Card()->CanClose(); }, 60 * 4));
    Card()->Close();
    EXPECT_EQ(events_, (std::vector<std::string>{"InterstitialAdStart", "InterstitialAdEnd"}));
}

TEST_F(AdvertisementTest, NothingReadyMeansNoEventAndNoCounterChange) {
    AdvertisementManager& front = Front("never");
    Record();
    game_->levelAttemptsWithNoAds = 4;
    EXPECT_FALSE(front.IsInterstitialAdReady());
    EXPECT_FALSE(front.IsRewardedAdReady());
    // Both are called although neither is ready: the calls must do nothing by themselves, so a
    // caller that skips the readiness check loses no attempts from the counter.
    front.ShowInterstitialAd();
    front.ShowRewardedAd();
    Frames(2);
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(game_->levelAttemptsWithNoAds, 4);
    EXPECT_EQ(Card(), nullptr);
}
