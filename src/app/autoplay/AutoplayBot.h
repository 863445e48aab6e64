#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/JumpSimulator.h"
#include "app/autoplay/LevelReader.h"
#include "platform/engine/Event.h"

class Object;
class Player;
class PlayController;
class TutorialController;

/// Plays the level of "Scenes/Level" by itself: presses the start button, then moves the stick
/// and presses jump (through the script layer of Input, like a player's keys). While a live
/// enemy is in view it holds position, or backs off from one that comes close, so the hero's
/// self-aiming gun can work, and jumps enemy shots flying at it (fighting a boss it plans its
/// way round the shots and the boss instead, on the jump simulator); with the view clear it heads
/// for the nearest enemy still alive (back, if one was left behind) and, once all are dead,
/// right to the portal, jumping gaps, walls and spikes after trying each jump on a simulator.
/// After the portal it presses the rewards panel's plain collect button (or the 2X one, which
/// takes the rewarded advertisement) and waits for the stage-completed panel's stars.
/// Ends with one result: completed once those panels are through, failed when the hero dies,
/// stops making headway, runs out of time or the panels do not lead on.
class AutoplayBot {
  public:
    /// How a run ended.
    struct Result {
        bool completed = false;
        /// Game seconds from the start button to the portal.
        double seconds = 0.0;
        /// Why it failed ("died", "stuck for 8 seconds", ...).
        std::string reason;
        /// Enemies of the level dead when the run ended, and how many it had.
        int killed = 0;
        int enemies = 0;
        /// Coins the hero picked up in the level (credited as picked up).
        int coins = 0;
    };

    /// Headway of less than this many units towards the current goal, with no enemy hurt,
    /// over stuckSeconds counts as stuck.
    static constexpr float kHeadway = 0.5f;
    double stuckSeconds = 8.0;
    /// Game seconds a level may take.
    double timeLimitSeconds = 180.0;
    /// Frames to wait for the level to be built and started before giving up.
    int startFrameLimit = 1200;
    /// Frames the completion panels may take (a rewarded advertisement runs 5 s).
    int panelFrameLimit = 1200;
    /// Doubles the stage rewards with a rewarded advertisement instead of collecting them.
    bool doubleRewards = false;

    AutoplayBot();
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    /// Called after every frame while the level scene is active.
    void AfterFrame();
    /// Called after every frame while "Scenes/Tutorial" is active: taps the first hint away,
    /// then plays the tutorial to its portal like a level (completed when the portal reports
    /// the tutorial done).
    void AfterTutorialFrame();
    /// Set once the run has ended.
    const std::optional<Result>& Outcome() const { return result_; }

  private:
    bool StartLevel(PlayController& level);
    /// One frame of play with the hero and the count of enemies killed so far.
    void Play(Object* hero, Player* player, int killed);
    /// The stick for this frame: -1, 0 or +1. Sets fighting_ and the goal it heads for.
    float ChooseAxis(float heroX);
    /// True when some plan of jumps (none, one or two) from here lands safely.
    static bool Survivable(const JumpSimulator& sim, const JumpSimulator::State& now);
    bool WantsJump(const JumpSimulator& sim, const JumpSimulator::State& now) const;
    /// True when a dead enemy's body, not yet removed, lies close ahead of the hero (at `hero`)
    /// going in `direction`.
    static bool DyingAlienAhead(Vec2 hero, float direction);
    /// True when an enemy shot will reach the hero's box within a short while.
    bool ShotIncoming(const Bounds2D& hero) const;
    /// An enemy shot as it flies, or an alien's body: where its box is now, how fast it goes,
    /// its half size.
    struct Threat {
        Vec2 centre;
        Vec2 velocity;
        Vec2 half;
    };
    /// What the stick and the jump button do this frame to keep out of the shots' way.
    struct Dodge {
        float axis = 0.0f;
        bool jumpNow = false;
    };
    /// Collects the enemy shots and aliens' bodies near the hero (centred at `hero`) into
    /// threats_.
    void GatherThreats(Vec2 hero);
    /// True when a threat, gone on straight, meets the hero's box `t` seconds from now.
    bool Struck(float t, const Bounds2D& hero) const;
    /// Keeps the intended stick and jump when no threat meets the hero that way; else the first
    /// way (stick, and jumps now or a little later) that stays clear of the threats and lands
    /// on firm ground, or, with none clear, the one hit latest. firstPress: the earliest a jump
    /// press can reach the hero.
    Dodge DodgeThreats(JumpSimulator sim, float runSpeed, const JumpSimulator::State& now,
                       float axis, bool jump, float firstPress) const;
    /// True when something counts as headway this frame (resets the stuck clock).
    bool MadeHeadway(float heroX, int killed);
    void Fail(const std::string& reason);
    /// After the portal: collects (or doubles) the rewards through the rewards panel and
    /// waits for the stage-completed panel's stars.
    void FinishThroughPanels(PlayController& level);
    /// " at x <the hero's last x>", for the reasons.
    std::string Where() const;

    LevelReader reader_;
    std::vector<Subscription> subscriptions_;
    std::optional<Result> result_;
    /// The portal was reached: the result once the panels are through.
    std::optional<Result> completion_;
    bool collected_ = false;
    int coinsPickedUp_ = 0;
    int panelFrames_ = 0;
    std::string panelStep_;
    bool started_ = false;
    bool jumpHeld_ = false;
    int frames_ = 0;
    double startTime_ = 0.0;
    float lastX_ = 0.0f;
    /// What the hero heads for: an enemy (its object) or, when null, the portal.
    const void* goal_ = nullptr;
    float goalDirection_ = 1.0f;
    /// Furthest the hero got along goalDirection_ since the goal was set.
    float bestAlong_ = -1e9f;
    /// Nearest the hero got to the portal since heading for it.
    float portalDistance_ = 1e9f;
    /// The enemy being fought and its health when last seen.
    const void* foe_ = nullptr;
    int foeHealth_ = 0;
    /// When the foe last lost health (or became the foe).
    double hitTime_ = 0.0;
    bool fighting_ = false;
    /// The stick as last set.
    float axis_ = 1.0f;
    /// The run-up to the portal is done: straight in.
    bool runningIn_ = false;
    int lastKilled_ = 0;
    /// The live aliens' health summed up, as last seen.
    int aliensHealth_ = 1 << 30;
    double progressTime_ = 0.0;
    PlayController* level_ = nullptr;
    /// The tutorial's part: whether its portal was hooked up, and aliens killed there.
    bool tutorialHooked_ = false;
    int tutorialKilled_ = 0;
    bool StartTutorial(TutorialController& tutorial);
    std::string startProblem_;
    /// With ORBIT_AUTOPLAY_TRACE set (to a number of seconds, 0.5 when it is none): logs each
    /// hit on the hero with what was near it the frame before, each planned dodge with the
    /// threats it went round, and the hero and the aliens near it that often.
    void Trace(Object& hero, Player& player);
    bool traceOn_ = false;
    double traceEvery_ = 0.5;
    int traceHealth_ = -1;
    double traceTime_ = -1.0;
    std::vector<std::string> traceNear_;
    /// True (and sets bossFight_) while the boss of a boss level is near the hero at `heroX`,
    /// or was a few seconds ago. In a boss fight shots and aliens are dodged by plan
    /// (DodgeThreats) rather than by a jump when a shot comes, and the boss is kept within
    /// reach; elsewhere the plain rules keep the runs as they were.
    bool InBossFight(float heroX);
    bool bossLevel_ = false;
    bool bossFight_ = false;
    const Object* boss_ = nullptr;
    double bossNearTime_ = -1.0;
    std::vector<Threat> threats_;
    /// Where each alien's box was last frame, for how fast it goes.
    std::map<const Object*, Vec2> alienCentres_;
};
