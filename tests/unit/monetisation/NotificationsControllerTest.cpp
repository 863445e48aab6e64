/*
 * Drives NotificationsController against a recording notification service and a pinned clock, then
 * compares the channel, order, texts and fire times it produced with a series built by hand.
 * Before a test the fixture installs the recorder as the main service, resets the controller's
 * per-run state and pins the time; a test then starts the reschedule on a component and reads the
 * recorder straight away, with no frame run in between. The recorder and the controller's state
 * last across the reschedules within one test, which is how the later tests see what a second
 * reschedule replaces and what it keeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/TimeUtils.h"
#include "monetisation/NotificationsController.h"
#include "platform/notifications/RecordingNotificationService.h"
#include "support/GameStateFixture.h"

namespace {
using std::chrono::hours;
using std::chrono::seconds;

const std::string kWarning = "\u26A0";
const std::string kAlien = "\U0001F47D";
const std::string kCustomizeTitle =
    "\U0001F469\U0001F9D4Customize your character! \U0001F9B8\U0001F977";
const std::string kCustomizeText =
    "Weapons, armour and more available for purchase. Purchase new looks items";
const std::string kDailyTitle = "\U0001F381Collect your daily reward!\U0001F381";
const std::string kDailyText = "Open the game to collect your reward.";

struct RewardsPanel : Component {};

struct Expected {
    int hours;
    std::string title;
    std::string text;
};

// Entries stand in rising order of hours, because ExpectSeries compares by index. The planet
// changes just the base and invasion wording; the customise and daily entries are the same for
// every planet.
std::vector<Expected> SeriesFor(const std::string& planet) {
    const std::string baseTitle =
        kWarning + "Human base under attack on the " + planet + "!" + kWarning;
    const std::string baseText =
        "Come back and defend the " + planet + " from this vicious alien attack.";
    const std::string invadeTitle = kAlien + "Aliens are invading the " + planet + "!" + kAlien;
    const std::string invadeText = "Kill them all and loot their gold!";
    // Hours count from the moment of the reschedule: 168 is 7 days, 180 is 7 days and 12 hours,
    // 336 is 14 days and 348 is 14 days and 12 hours.
    return {{12, kCustomizeTitle, kCustomizeText},
            {24, kDailyTitle, kDailyText},
            {28, baseTitle, baseText},
            {48, invadeTitle, invadeText},
            {96, invadeTitle, invadeText},
            {168, kCustomizeTitle, kCustomizeText},
            {180, invadeTitle, invadeText},
            {336, baseTitle, baseText},
            {348, invadeTitle, invadeText}};
}

class NotificationsControllerTest : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        LocalNotificationService::SetMain(&service);
        // The controller keeps the planet name in static state, so without this a name taken by an
        // earlier test in the same process would leak into this one.
        NotificationsController::StartNewRun();
        PinNow(start);
    }
    void TearDown() override {
        // The recorder is a member of the fixture and dies with it, so the global pointer has to
        // be dropped first.
        LocalNotificationService::SetMain(nullptr);
        NotificationsController::StartNewRun();
        GameStateFixture::TearDown();
    }
    void PinNow(TimeUtils::TimePoint at) { TimeUtils::Pin(Time::realtimeSinceStartup, at); }
    int64_t Unix(TimeUtils::TimePoint t) const {
        return std::chrono::duration_cast<seconds>(t.time_since_epoch()).count();
    }
    // As the rewards panel does: the routine is started on an object and not waited for.
    void RescheduleFromAPanel() {
        // Each call makes its own panel. The callers check the recorder right after this returns,
        // so the routine has to finish its scheduling inside StartRoutine.
        auto* panel = Object::Create("Panel")->AddComponent<RewardsPanel>();
        panel->StartRoutine(NotificationsController::RescheduleAllNotifications());
    }
    void ExpectSeries(const std::vector<Expected>& expected, TimeUtils::TimePoint from) {
        // A size mismatch leaves this helper here, before the loop could index past the shorter
        // list.
        ASSERT_EQ(service.scheduled.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const ScheduledNotification& n = service.scheduled[i];
            SCOPED_TRACE("reminder " + std::to_string(i) + " at +" +
                         std::to_string(expected[i].hours) + " h");
            EXPECT_EQ(n.title, expected[i].title);
            EXPECT_EQ(n.text, expected[i].text);
            EXPECT_EQ(n.channelId, "default_channel_id");
            EXPECT_EQ(n.fireTime, Unix(from + hours(expected[i].hours)));
        }
    }

    RecordingNotificationService service;
    // A fixed whole second keeps the sums exact: the 12 h reminder fires at 1'800'043'200.
    const TimeUtils::TimePoint start = TimeUtils::TimePoint(seconds(1'800'000'000));
};
}  // namespace

TEST_F(NotificationsControllerTest, FreshInstallRegistersTheChannelOnceAndSchedulesNine) {
    // 10 coins: no weapon is affordable, so no weapon reminder.
    RescheduleFromAPanel();
    ASSERT_EQ(service.channels.size(), 1u);
    EXPECT_EQ(service.channels[0].id, "default_channel_id");
    EXPECT_EQ(service.channels[0].name, "Default Channel");
    EXPECT_EQ(service.channels[0].description, "Generic notifications");
    EXPECT_EQ(service.channels[0].importance, 3);
    EXPECT_EQ(KeyValueStore::Main().GetString("android_notifications_channel", "none"),
              "default_channel_id");
    // Old reminders are cancelled before the channel is registered, and the size check guards the
    // two index reads.
    ASSERT_GE(service.calls.size(), 2u);
    EXPECT_EQ(service.calls[0], "cancel_all");
    EXPECT_EQ(service.calls[1], "register:default_channel_id");
    ExpectSeries(SeriesFor("Green Planet"), start);
}

TEST_F(NotificationsControllerTest, AnAffordableWeaponAddsItsReminderFirstAtTwoHours) {
    game_->availableCoins(600);  // LR-100 costs 500; SG-12 (900) is out of reach
    RescheduleFromAPanel();
    std::vector<Expected> expected = SeriesFor("Green Planet");
    // Two hours comes before the series' first entry at 12, hence the front. The trailing space is
    // part of the expected text.
    expected.insert(expected.begin(), {2, "\U0001F440Purchase new weapon!\U0001F440",
                                       "LR-100 is now available for purchase! "});
    ExpectSeries(expected, start);
}

TEST_F(NotificationsControllerTest, ARescheduleAnHourLaterReplacesTheSeriesOnTheStoredChannel) {
    RescheduleFromAPanel();
    const auto later = start + hours(1);
    PinNow(later);
    // Just the call log is cleared. The channel list still holds the first registration, so a size
    // of 1 proves there was no second one, and a series of nine rather than eighteen proves the
    // cancel took effect.
    service.calls.clear();
    RescheduleFromAPanel();
    // Cancelled first, no second registration, and the whole series again from the new now.
    ASSERT_FALSE(service.calls.empty());
    EXPECT_EQ(service.calls[0], "cancel_all");
    EXPECT_EQ(service.channels.size(), 1u);
    ExpectSeries(SeriesFor("Green Planet"), later);
    // One hour of delay plus the first offset of 12 gives 13 hours from the original start.
    EXPECT_EQ(service.scheduled[0].fireTime, Unix(start + hours(13)));
}

TEST_F(NotificationsControllerTest, ThePlanetNameIsTakenOnFirstUseAndKeptForTheRun) {
    RescheduleFromAPanel();
    // Index 2 is the 28 h entry, the first whose wording names the planet.
    EXPECT_EQ(service.scheduled[2].title,
              kWarning + "Human base under attack on the Green Planet!" + kWarning);
    // Changing the planet in mid-run must not show in the next reschedule, since the name was
    // already taken.
    game_->selectedPlanetLevelCollection =
        game_->planetsCollection.PlanetParameters[1].levelsCollection;
    RescheduleFromAPanel();
    ExpectSeries(SeriesFor("Green Planet"), start);
    // A new run takes the planet selected then.
    NotificationsController::StartNewRun();
    RescheduleFromAPanel();
    ExpectSeries(SeriesFor("Frozen Planet"), start);
    const auto& t = NotificationsController::defaultNotifications();
    ASSERT_EQ(t.size(), 3u);
    // The iOS wording splits into subtitle and text what kCustomizeText holds as one string, apart
    // from the final full stop.
    EXPECT_EQ(t[1].at("iosText"), "Purchase new looks items.");
    EXPECT_EQ(t[1].at("iosSubtitle"), "Weapons, armour and more available for purchase.");
    EXPECT_EQ(t[0].at("iosSubtitle"), "Only you can help!");
    EXPECT_EQ(t[2].at("iosSubtitle"), "Quick, it's not too late yet.");
    EXPECT_EQ(t[0].at("iosText"), t[0].at("androidText"));
}
