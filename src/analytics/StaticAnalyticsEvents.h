#pragma once
#include <string>

#include "platform/engine/Routine.h"

namespace CustomAnalytics {

/// The game's helpers for named app-analytics events. Events are logged only while the
/// service is ready (GameController::IsAnalyticsReady()).
class StaticAnalyticsEvents {
  public:
    /// Logs a named event once the service is ready: checks readiness now and after each of up
    /// to 20 waits of 0.3 s of game time (a wait ends early when the service becomes ready; a
    /// paused game holds it), then logs EventName(name) or, still not ready, drops it
    /// silently; ends one frame later. Callers start it on their
    /// own object and do not wait.
    static Routine RegisterEventRoutine(std::string eventName);
    /// The service's standard tutorial-begin event, if ready; otherwise nothing.
    static void TutorialStart();
    /// The service's standard tutorial-complete event, if ready; otherwise nothing.
    static void TutorialComplete();
    /// If ready: "last_chance_" + planet + "_" + level (lower-cased, spaces to "_"), then
    /// "last_chance_view".
    static void LastChanceOpened(const std::string& planetName, int levelNumber);
    /// If ready: "game_over_" + planet + "_" + level (lower-cased, spaces to "_"), then
    /// "game_over_view".
    static void GameOvereOpened(const std::string& planetName, int levelNumber);

    /// An event name as logged: spaces and then hyphens to "_", then lower case.
    static std::string EventName(const std::string& eventName);
    /// True while the app-analytics service may be used.
    static bool AnalyticsReady();

    static constexpr int kReadyWaits = 20;
    static constexpr double kReadyWaitSeconds = 0.3;

  private:
    static void LogPanelEvents(const std::string& prefix, const std::string& planetName,
                               int levelNumber, const std::string& viewEvent);
};

}  // namespace CustomAnalytics
