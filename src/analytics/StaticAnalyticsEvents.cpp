/*
 * Sends named events to the app-analytics service, with every path guarded by AnalyticsReady().
 * RegisterEventRoutine is a coroutine that can wait for the service, while the tutorial and panel
 * calls test readiness once and drop their event if it is not there. Names are normalised before
 * logging, by EventName for routine events and inside LogPanelEvents for the two panels.
 */
#include "analytics/StaticAnalyticsEvents.h"

#include <cctype>

#include "core/GameController.h"
#include "platform/engine/Time.h"
#include "platform/services/AppAnalyticsService.h"

namespace CustomAnalytics {

namespace {
std::string Lower(std::string s) {
    // The cast to unsigned char matters: std::tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
std::string SpacesToUnderscores(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}
}  // namespace

bool StaticAnalyticsEvents::AnalyticsReady() {
    return GameController::IsAnalyticsReady();
}

// For example, "Boss-Fight Won" is logged as "boss_fight_won".
std::string StaticAnalyticsEvents::EventName(const std::string& eventName) {
    std::string name = SpacesToUnderscores(eventName);
    for (char& c : name)
        if (c == '-') c = '_';
    return Lower(name);
}

Routine StaticAnalyticsEvents::RegisterEventRoutine(std::string eventName) {
    // At most 20 waits of 0.3 s, about 6 s of game time in all; a service that is ready at once
    // skips the loop. The name is taken by value so that it lives in the coroutine across these
    // waits.
    for (int counter = 0; !AnalyticsReady() && counter < kReadyWaits; ++counter) {
        // 0.3 s of game time, cut short when the service becomes ready: a paused game holds
        // the event until play resumes or the service is ready.
        double until = Time::time + kReadyWaitSeconds - 1e-9;
        // The 1e-9 taken off the deadline lets a clock summed from frame steps end the wait when
        // rounding leaves it a hair short of 0.3 s.
        WaitUntil waited{[until] { return AnalyticsReady() || Time::time >= until; }};
        co_await waited;
    }
    // Tested again because the loop also ends when its waits run out.
    if (AnalyticsReady()) AppAnalyticsService::Main().LogEvent(EventName(eventName), {});
    co_await NextFrame{};
}

void StaticAnalyticsEvents::TutorialStart() {
    if (AnalyticsReady()) AppAnalyticsService::Main().LogTutorialBegin();
}

void StaticAnalyticsEvents::TutorialComplete() {
    if (AnalyticsReady()) AppAnalyticsService::Main().LogTutorialComplete();
}

void StaticAnalyticsEvents::LogPanelEvents(const std::string& prefix, const std::string& planetName,
                                           int levelNumber, const std::string& viewEvent) {
    // One test covers both events, so they are logged as a pair or not at all. "Green Planet" at
    // level 3 with "game_over_" gives "game_over_green_planet_3", followed by the fixed view
    // event.
    if (!AnalyticsReady()) return;
    // Lower-cased, spaces only: hyphens in planet names are kept here.
    std::string name =
        SpacesToUnderscores(Lower(prefix + planetName + "_" + std::to_string(levelNumber)));
    AppAnalyticsService::Main().LogEvent(name, {});
    AppAnalyticsService::Main().LogEvent(viewEvent, {});
}

void StaticAnalyticsEvents::LastChanceOpened(const std::string& planetName, int levelNumber) {
    LogPanelEvents("last_chance_", planetName, levelNumber, "last_chance_view");
}

void StaticAnalyticsEvents::GameOvereOpened(const std::string& planetName, int levelNumber) {
    LogPanelEvents("game_over_", planetName, levelNumber, "game_over_view");
}

}  // namespace CustomAnalytics
