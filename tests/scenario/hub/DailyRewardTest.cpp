#include <chrono>

#include "actors/audio/AudioOutput.h"
#include "content/hub/DailyRewardPopup.h"
#include "content/ui/UiFactory.h"
#include "hub/DailyReward.h"
#include "hub/DailyRewardClock.h"
#include "platform/ui/Image.h"
#include "support/GameStateFixture.h"

using namespace std::chrono;

namespace {
constexpr year_month_day Date(int y, unsigned m, unsigned d) {
    return year_month_day{year(y), month(m), day(d)};
}

class DailyRewardTest : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        DailyRewardClock::SetCurrent(&clock_);
        AudioOutput::Current().ClearHistory();
    }
    void TearDown() override {
        DailyRewardClock::SetCurrent(nullptr);
        GameStateFixture::TearDown();
    }
    std::string StoredDate() {
        return KeyValueStore::Main().GetString(DailyRewardController::kDateKey, "<absent>");
    }
    // The pop-up as the hub has it: under a canvas, with the hero group beside it.
    DailyRewardController* Popup() {
        Object* canvas = UiFactory::Canvas("Canvas");
        hero_ = Object::Create("PlayerGroup", canvas);
        DailyRewardController* c = BuildDailyRewardPopup(*canvas);
        c->playerGroup = hero_;
        c->isRewardedAdReady = [this] { return adReady_; };
        c->showRewardedAd = [this] { ++adsShown_; };
        c->onRewardGranted = [this] { ++refreshes_; };
        Frames(1);
        return c;
    }

    FixedDailyRewardClock clock_{Date(2027, 3, 14)};
    Object* hero_ = nullptr;
    bool adReady_ = false;
    int adsShown_ = 0;
    int refreshes_ = 0;
};
}  // namespace

TEST_F(DailyRewardTest, DueFromTheSecondCalendarDayOncePerDayAcrossMonthsAndYears) {
    struct Opening {
        year_month_day today;
        bool due;
        const char* storedAfter;
    };
    // Hub openings in order: the very first day gives nothing, a later day once, a lost day
    // stays lost, and month, leap-day and year ends count as ordinary midnights.
    const Opening openings[] = {
        {Date(2027, 1, 30), false, "01/31/2027"},  // first opening ever
        {Date(2027, 1, 30), false, "01/31/2027"},  // again the same day
        {Date(2027, 1, 31), true, "02/01/2027"},   // next day
        {Date(2027, 1, 31), false, "02/01/2027"},  // same day, whether collected or not
        {Date(2027, 2, 1), true, "02/02/2027"},    // across the month end
        {Date(2027, 2, 6), true, "02/07/2027"},    // five days later: one reward
        {Date(2028, 2, 28), true, "02/29/2028"},   // a leap year's February
        {Date(2028, 2, 29), true, "03/01/2028"},
        {Date(2028, 12, 31), true, "01/01/2029"},  // across the year end
        {Date(2029, 1, 1), true, "01/02/2029"},
        {Date(2029, 1, 1), false, "01/02/2029"},
    };
    EXPECT_EQ(StoredDate(), "<absent>");
    for (const Opening& o : openings) {
        clock_.Set(o.today);
        SCOPED_TRACE(DailyRewardClock::Format(o.today));
        EXPECT_EQ(DailyRewardController::ShowDailyReward(), o.due);
        EXPECT_EQ(StoredDate(), o.storedAfter);
    }
}

TEST_F(DailyRewardTest, TheStoredDateSurvivesARestartAndADamagedOneCostsOneDay) {
    EXPECT_FALSE(DailyRewardController::ShowDailyReward());
    Restart();
    clock_.AdvanceDays(1);
    EXPECT_TRUE(DailyRewardController::ShowDailyReward());

    KeyValueStore::Main().SetString(DailyRewardController::kDateKey, "2027-03-16");
    clock_.AdvanceDays(1);
    EXPECT_FALSE(DailyRewardController::ShowDailyReward());
    EXPECT_EQ(StoredDate(), "03/17/2027");
    clock_.AdvanceDays(1);
    EXPECT_TRUE(DailyRewardController::ShowDailyReward());
}

TEST(DailyRewardClockTest, WritesAndReadsOnlyTwoDigitMonthAndDayAndFourDigitYear) {
    EXPECT_EQ(DailyRewardClock::Format(Date(2027, 3, 1)), "03/01/2027");
    EXPECT_EQ(DailyRewardClock::Parse("12/31/2027"), Date(2027, 12, 31));
    for (const char* bad :
         {"3/1/2027", "03-01-2027", "13/01/2027", "02/30/2027", "", "03/01/27", "ab/cd/efgh"})
        EXPECT_FALSE(DailyRewardClock::Parse(bad).has_value()) << bad;
}

TEST_F(DailyRewardTest, CollectPaysOnceAndPutsTheHeroBack) {
    KeyValueStore::Main().SetFloat("fx_sound", 0.3f);
    DailyRewardController* c = Popup();
    c->Show();
    EXPECT_TRUE(c->IsShown());
    EXPECT_FALSE(hero_->ActiveSelf());
    c->CollectDailyReward();
    EXPECT_EQ(game_->availableCoins(), 10 + 500);
    EXPECT_EQ(game_->availableGems(), 1 + 1);
    EXPECT_FALSE(c->IsShown());
    EXPECT_TRUE(hero_->ActiveSelf());
    EXPECT_EQ(refreshes_, 1);
    ASSERT_EQ(AudioOutput::Current().CountPlayed("reward_collect"), 1);
    EXPECT_FLOAT_EQ(AudioOutput::Current().History().back().volume, 0.3f);  // effects volume
    // A late "ad watched" with no 2X request waiting pays nothing.
    c->OnRewardAdShown();
    EXPECT_EQ(game_->availableCoins(), 510);
}

TEST_F(DailyRewardTest, TwoXPaysDoubleOnlyAfterAnAdvertisementWatchedToTheEnd) {
    DailyRewardController* c = Popup();
    c->Show();
    c->CollectDailyReward2X();
    EXPECT_EQ(adsShown_, 1);
    EXPECT_TRUE(c->IsShown());  // nothing paid until the ad is watched
    EXPECT_EQ(game_->availableCoins(), 10);
    // The hub's call once the ads front reports the rewarded video watched to the end.
    c->OnRewardAdShown();
    EXPECT_EQ(game_->availableCoins(), 10 + 1000);
    EXPECT_EQ(game_->availableGems(), 1 + 2);
    EXPECT_FALSE(c->IsShown());
    EXPECT_TRUE(hero_->ActiveSelf());
    c->OnRewardAdShown();  // exactly once
    EXPECT_EQ(game_->availableCoins(), 1010);
    EXPECT_EQ(refreshes_, 1);
}

TEST_F(DailyRewardTest, ASkippedAdvertisementLeavesThePopupForCollectOrClose) {
    struct Case {
        bool collect;
        int coins, gems;
    };
    for (Case k : {Case{true, 510, 2}, Case{false, 10, 1}}) {
        SCOPED_TRACE(k.collect ? "collect" : "close");
        game_->availableCoins(10);
        game_->availableGems(1);
        DailyRewardController* c = Popup();
        c->Show();
        c->CollectDailyReward2X();  // the ad is skipped: no "watched" call follows
        Frames(2);
        EXPECT_TRUE(c->IsShown());
        if (k.collect)
            c->CollectDailyReward();
        else
            c->CloseDailyReward();
        c->OnRewardAdShown();  // a later rewarded ad elsewhere pays nothing here
        EXPECT_EQ(game_->availableCoins(), k.coins);
        EXPECT_EQ(game_->availableGems(), k.gems);
        EXPECT_FALSE(c->IsShown());
        EXPECT_TRUE(hero_->ActiveSelf());
    }
}

TEST_F(DailyRewardTest, TheTwoXControlTurnsYellowOnceAnAdvertisementIsReady) {
    DailyRewardController* c = Popup();
    Image* twoX = c->dailyReward2XButton.Get();
    ASSERT_NE(twoX, nullptr);
    c->Show();
    Frames(3);
    EXPECT_EQ(twoX->sprite, c->buttonGrey);
    adReady_ = true;
    Frames(2);
    EXPECT_EQ(twoX->sprite, c->buttonYellow);
}
