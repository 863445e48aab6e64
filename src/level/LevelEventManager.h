#pragma once
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

/// Reports one level attempt to the app-analytics service: its start, the continue requests
/// and, when the level scene ends whatever the way out, its outcome. Lives exactly as long as
/// the level scene.
class LevelEventManager : public Component {
  public:
    enum class LevelPlayState : int32_t { InProgress = 0, Won = 1, Lost = 2, Quit = 3 };

    LevelPlayState state = LevelPlayState::InProgress;
    std::string levelPlanetName;
    int levelNumber = 0;

    // The service's standard events and parameters, by role.
    static constexpr const char* kLevelStart = "level_start";
    static constexpr const char* kLevelEnd = "level_end";
    static constexpr const char* kScreenView = "screen_view";
    static constexpr const char* kLevelName = "level_name";
    static constexpr const char* kValue = "value";
    static constexpr const char* kScreenName = "screen_name";

    void Awake() override;
    void OnDestroy() override;

    /// Remembers the level and logs the standard level start (always, ready or not).
    void SendLevelStartEvent(const std::string& planetName, int number);
    void SetLevelPlayState(LevelPlayState newState) { state = newState; }
    /// The last-chance continue was asked for: a screen view and "last_chance_restore_clicked".
    void AfterDeathRestoreHealthClicked();

    /// "level_failed_green_planet_3" and its kin: lower case, spaces to "_".
    static std::string OutcomeEventName(const std::string& prefix, const std::string& planetName,
                                        int number);

  private:
    double loadedAt_ = 0.0;
};
