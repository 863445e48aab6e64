// Named app-analytics events: the name rules, waiting for the service, and the helpers that
// log at once or not at all.
#include <gtest/gtest.h>

#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "support/ServiceWorld.h"

using CustomAnalytics::StaticAnalyticsEvents;
using testing_world::ServiceWorld;

namespace {

// Serves as the host for the event routine. StartRoutine and IsRoutineRunning are called on a
// component instance, while RegisterEventRoutine is static and has none of its own.
class Caller : public Component {};

// The game state with a scripted readiness answer; no backend needed.
class NamedEvents : public ::testing::Test {
  protected:
    // Sets the scripted answer before the controller is created, so it is in place whenever the
    // controller asks for it. The caller is created after the controller and before the two frames
    // run. Every test calls Boot first, because both pointers are null until then.
    void Boot(bool available) {
        world.appAnalytics.available = available;
        controller = Object::Create("GameController")->AddComponent<GameController>();
        caller = Object::Create("Caller")->AddComponent<Caller>();
        world.Frame();
        world.Frame();  // the readiness answer is posted to the next frame
        ASSERT_EQ(controller->analyticsReady, available);
    }
    // Starts the routine and hands back its id. With the service ready, the event is already
    // logged when this returns.
    RoutineId Register(const std::string& name) {
        return caller->StartRoutine(StaticAnalyticsEvents::RegisterEventRoutine(name));
    }
    ServiceWorld world;
    GameController* controller = nullptr;
    Caller* caller = nullptr;
};

TEST_F(NamedEvents, NamesAreLowerCasedWithSpacesAndHyphensAsUnderscores) {
    Boot(true);
    // Letters are lowered, and spaces and hyphens become underscores, while digits and existing
    // underscores pass through. "Main Menu-Opened" thus turns into "main_menu_opened", and the
    // third name comes out as it went in.
    const std::pair<const char*, const char*> cases[] = {
        {"purchase_weapon_LR-100", "purchase_weapon_lr_100"},
        {"purchase_planet_Frozen Planet", "purchase_planet_frozen_planet"},
        {"ab_04_2023_ads_lots_or_controllots", "ab_04_2023_ads_lots_or_controllots"},
        {"Main Menu-Opened", "main_menu_opened"}};
    for (const auto& [raw, logged] : cases)
        EXPECT_EQ(StaticAnalyticsEvents::EventName(raw), logged);
    RoutineId id = Register("purchase_weapon_LR-100");
    // No frame has run since Register, so this also shows that a ready service is used in the
    // routine's first step, with no initial wait.
    EXPECT_EQ(world.appAnalytics.Names(), std::vector<std::string>{"purchase_weapon_lr_100"});
    EXPECT_TRUE(caller->IsRoutineRunning(id));  // ends one frame after logging
    world.Frame();
    EXPECT_FALSE(caller->IsRoutineRunning(id));
}

// The limit is 20 waits of 0.3 s, or 6.0 s of play. The second half brackets it: at 5.9 s the
// routine still runs, and at 6.2 s the waits are used up.
TEST_F(NamedEvents, WaitsUpToTwentyStepsForTheServiceThenDrops) {
    Boot(false);
    RoutineId late = Register("shop_opened");
    world.RunFor(3.0);
    EXPECT_TRUE(world.appAnalytics.Events().empty());
    controller->analyticsReady = true;  // ready within the 20 waits: logged
    world.Frame();
    EXPECT_EQ(world.appAnalytics.Names(), std::vector<std::string>{"shop_opened"});
    world.Frame();
    EXPECT_FALSE(caller->IsRoutineRunning(late));

    controller->analyticsReady = false;
    // Removes "shop_opened" from the first half, so the final emptiness check speaks for
    // "stats_opened" alone.
    world.appAnalytics.Clear();
    RoutineId dropped = Register("stats_opened");
    world.RunFor(5.9);
    EXPECT_TRUE(caller->IsRoutineRunning(dropped));
    world.RunFor(0.3);  // 20 x 0.3 s of play are over
    // Readiness that comes after the last wait must not revive the event, so another second of
    // play still logs nothing.
    controller->analyticsReady = true;
    world.RunFor(1.0);
    EXPECT_FALSE(caller->IsRoutineRunning(dropped));
    EXPECT_TRUE(world.appAnalytics.Events().empty());
}

TEST_F(NamedEvents, PausedGameHoldsTheEventUntilPlayResumesOrTheServiceIsReady) {
    Boot(false);
    Time::timeScale = 0.0f;
    RoutineId readyWhilePaused = Register("main_menu_opened");
    RoutineId second = Register("looks_editor_opened");
    // Thirty seconds is five times the 6 s limit. Waits measured in real time would have dropped
    // both events by now.
    world.RunFor(30.0);  // game time stands still: no wait ends
    EXPECT_TRUE(caller->IsRoutineRunning(readyWhilePaused));
    EXPECT_TRUE(world.appAnalytics.Events().empty());
    controller->analyticsReady = true;
    // Time scale is still zero here, so the routines must check readiness per frame and not just
    // when a wait ends. Both events go out in the order they were registered.
    world.Frame();
    EXPECT_EQ(world.appAnalytics.Names(),
              (std::vector<std::string>{"main_menu_opened", "looks_editor_opened"}));

    controller->analyticsReady = false;
    world.appAnalytics.Clear();
    RoutineId dropped = Register("shop_opened");
    world.RunFor(30.0);
    EXPECT_TRUE(caller->IsRoutineRunning(dropped));
    Time::timeScale = 1.0f;  // play resumes: the 20 waits run out and the event is dropped
    // The pause used up none of the waits, so the full 6.0 s must pass first. The extra half
    // second lets the routine finish.
    world.RunFor(6.5);
    EXPECT_FALSE(caller->IsRoutineRunning(dropped));
    EXPECT_FALSE(caller->IsRoutineRunning(second));
    EXPECT_TRUE(world.appAnalytics.Events().empty());
}

TEST_F(NamedEvents, PanelAndTutorialHelpersLogAtOnceOnlyWhenReady) {
    struct Case {
        std::function<void()> call;
        std::vector<std::string> logged;
    };
    // A panel helper logs two events, the detailed one first and then the general view. Its planet
    // name is lowered and its spaces become underscores, but a hyphen stays: "Green-Planet X" with
    // 3 gives "game_over_green-planet_x_3", where EventName would have replaced the hyphen too.
    const Case cases[] = {
        {[] { StaticAnalyticsEvents::LastChanceOpened("Frozen Planet", 12); },
         {"last_chance_frozen_planet_12", "last_chance_view"}},
        {[] { StaticAnalyticsEvents::GameOvereOpened("Green-Planet X", 3); },
         {"game_over_green-planet_x_3", "game_over_view"}},
        {[] { StaticAnalyticsEvents::TutorialStart(); }, {AppAnalyticsService::kTutorialBegin}},
        {[] { StaticAnalyticsEvents::TutorialComplete(); },
         {AppAnalyticsService::kTutorialComplete}},
    };
    Boot(false);
    for (const Case& c : cases) c.call();
    EXPECT_TRUE(world.appAnalytics.Events().empty());
    controller->analyticsReady = true;
    for (const Case& c : cases) {
        // Clearing before every call makes the comparison cover the names from that one helper,
        // including their number and order.
        world.appAnalytics.Clear();
        c.call();
        EXPECT_EQ(world.appAnalytics.Names(), c.logged);
    }
}

}  // namespace
