#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/Bounds2D.h"

class LevelReader;

/// Predicts where the hero goes when it runs right with given jump presses, stepping the same
/// rules the hero follows (run speed, jump speed with its cap, gravity) against the terrain the
/// level reader knows, so the bot can try a plan before it presses anything.
class JumpSimulator {
  public:
    /// The hero as it is now: collider centre and half size, velocity, jumps left, whether it
    /// stands on something.
    struct State {
        Vec2 centre;
        Vec2 half;
        Vec2 velocity;
        int jumpsLeft = 0;
        bool grounded = false;
    };
    /// What a plan came to.
    struct Outcome {
        bool hazard = false;   ///< touched spikes or fell out of the level
        bool blocked = false;  ///< ran into a wall it could not climb
        bool landed = false;   ///< came down on ground after being in the air
        bool falling = false;  ///< still in the air when the horizon ran out
        bool struck = false;   ///< `strikes` said the hero was hit
        float time = 0.0f;     ///< when the first of those happened
        float x = 0.0f;        ///< where the hero was then
    };

    float runSpeed = 12.0f;
    float jumpSpeed = 16.0f;
    float maxJumpSpeed = 33.0f;
    /// Gravity in units per second squared (negative), the hero's scale included.
    float gravity = -34.3f;
    float step = 0.02f;
    /// On ice the run speed changes by at most this much per second (0: no ice rule).
    float iceAcceleration = 0.0f;
    /// When set, asked after every step whether the hero's box at that time (seconds from now)
    /// is hit by something; a yes ends the run.
    std::function<bool(float, const Bounds2D&)> strikes;

    explicit JumpSimulator(const LevelReader& level) : level_(level) {}

    /// Runs the plan (jump presses at these times from now) for at most `horizon` seconds.
    /// With stopAtLanding the run ends at the first landing after being airborne (plus
    /// `margin` seconds of running on).
    Outcome Run(State start, std::vector<float> jumpTimes, float horizon, bool stopAtLanding,
                float margin = 0.1f) const;

  private:
    /// The hero's horizontal speed after one more step of running at runSpeed.
    float RunSpeedAfterStep(const State& s) const;
    Bounds2D Box(Vec2 centre, Vec2 half) const { return {centre - half, centre + half}; }
    const LevelReader& level_;
};
