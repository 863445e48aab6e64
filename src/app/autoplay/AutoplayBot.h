#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/JumpSimulator.h"
#include "app/autoplay/LevelReader.h"
#include "platform/engine/Event.h"

class PlayController;

/// Plays the level of "Scenes/Level" by itself: presses the start button, holds the stick
/// right and presses jump (through the script layer of Input, like a player's keys) whenever
/// the ground ahead has a gap, a wall or spikes, trying each jump on a simulator first. Ends
/// with one result: completed when the portal reports the level done, failed when the hero
/// dies, stops making headway or runs out of time.
class AutoplayBot {
  public:
    /// How a run ended.
    struct Result {
        bool completed = false;
        /// Game seconds from the start button to the portal.
        double seconds = 0.0;
        /// Why it failed ("died", "stuck for 8 seconds", ...).
        std::string reason;
    };

    /// Headway of less than this many units over stuckSeconds counts as stuck.
    static constexpr float kHeadway = 0.5f;
    double stuckSeconds = 8.0;
    /// Game seconds a level may take.
    double timeLimitSeconds = 180.0;
    /// Frames to wait for the level to be built and started before giving up.
    int startFrameLimit = 1200;

    AutoplayBot();
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Called after every frame while the level scene is active.
    void AfterFrame();
    /// Set once the run has ended.
    const std::optional<Result>& Outcome() const { return result_; }

  private:
    bool StartLevel(PlayController& level);
    void Play(PlayController& level);
    bool WantsJump(const JumpSimulator& sim, const JumpSimulator::State& now) const;
    void Fail(const std::string& reason);
    /// " at x <the hero's last x>", for the reasons.
    std::string Where() const;

    LevelReader reader_;
    std::vector<Subscription> subscriptions_;
    std::optional<Result> result_;
    bool started_ = false;
    bool jumpHeld_ = false;
    int frames_ = 0;
    double startTime_ = 0.0;
    float bestX_ = -1e9f;
    float lastX_ = 0.0f;
    double bestXTime_ = 0.0;
    std::string startProblem_;
};
