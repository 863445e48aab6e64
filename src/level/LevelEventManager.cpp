/*
 * Sends the analytics events of one level attempt. SendLevelStartEvent has to come first, because
 * it stores the planet and number that the later events carry. The play state set in the meantime
 * is read only in OnDestroy, which turns it into a single outcome. The start needs just the
 * service, while the other events also wait for GameController to report analytics as ready.
 */
#include "level/LevelEventManager.h"

#include <cctype>
#include <sstream>

#include "core/GameController.h"
#include "platform/engine/Time.h"
#include "platform/services/AppAnalyticsService.h"

namespace {
bool Ready() {
    return GameController::IsAnalyticsReady() && AppAnalyticsService::HasMain();
}
}  // namespace

void LevelEventManager::Awake() {
    loadedAt_ = Time::time;
}

std::string LevelEventManager::OutcomeEventName(const std::string& prefix,
                                                const std::string& planetName, int number) {
    std::string name = prefix + planetName + "_" + std::to_string(number);
    // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
    // values, which a plain char can hold in non-ASCII names.
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (c == ' ') c = '_';
    }
    return name;
}

void LevelEventManager::SendLevelStartEvent(const std::string& planetName, int number) {
    // Stored before the service check, so the outcome can still be reported if the service appears
    // later.
    levelPlanetName = planetName;
    levelNumber = number;
    if (!AppAnalyticsService::HasMain()) return;
    AppAnalyticsService::Main().LogEvent(kLevelStart,
                                         {{kLevelName, planetName + std::to_string(number)}});
}

void LevelEventManager::AfterDeathRestoreHealthClicked() {
    if (!Ready()) return;
    std::ostringstream seconds;
    seconds << (Time::time - loadedAt_);
    AppAnalyticsService& service = AppAnalyticsService::Main();
    service.LogEvent(kScreenView, {{kScreenName, "AfterDeathRestoreHealth"},
                                   {kLevelName, levelPlanetName + std::to_string(levelNumber)},
                                   {kValue, seconds.str()}});
    service.LogEvent("last_chance_restore_clicked", {});
}

void LevelEventManager::OnDestroy() {
    // An empty planet name means that no named level was started, so there is no outcome to
    // report.
    if (!Ready() || levelPlanetName.empty()) return;
    AppAnalyticsService& service = AppAnalyticsService::Main();
    const std::string levelName = levelPlanetName + std::to_string(levelNumber);
    // Quit is the default, so a level destroyed while still InProgress is reported just like one
    // set to Quit.
    const char* value = "quit";
    const char* prefix = "level_quit_";
    if (state == LevelPlayState::Lost) {
        value = "failed";
        prefix = "level_failed_";
    } else if (state == LevelPlayState::Won) {
        value = "completed";
        prefix = "level_completed_";
    }
    service.LogEvent(kLevelEnd, {{kLevelName, levelName}, {kValue, value}});
    service.LogEvent(OutcomeEventName(prefix, levelPlanetName, levelNumber), {});
    if (state == LevelPlayState::Won) service.LogEvent("level_complete_view", {});
}
