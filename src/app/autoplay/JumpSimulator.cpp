#include "app/autoplay/JumpSimulator.h"

#include <algorithm>

#include "app/autoplay/LevelReader.h"

namespace {
// How far the feet may already be below a surface and still land on it.
constexpr float kLandingSlack = 0.08f;
// The game counts a touch of the spikes (its contacts start a hair before shapes meet), and a
// plan drifts from what really happens the further ahead it looks (frames against physics
// steps, a platform's turns): spikes are kept off by a margin that grows with the time ahead.
constexpr float kSpikeTouch = 0.03f;
constexpr float kSpikeDrift = 0.5f;
constexpr float kSpikeMarginMax = 0.25f;
// Likewise a landing on a moving platform from the air needs this much of it underfoot, not
// just its very end (where it will be is known less well the later it is); the need grows to
// the full amount over the first 0.3 seconds ahead.
constexpr float kPlatformFooting = 0.3f;
constexpr float kPlatformFootingGrowth = 1.0f;

float SpikeMargin(float t) {
    return kSpikeTouch + std::min(kSpikeMarginMax, kSpikeDrift * t);
}
}  // namespace

float JumpSimulator::RunSpeedAfterStep(const State& s) const {
    // In the air and on firm ground the stick sets the speed at once; on ice it slides there.
    if (!s.grounded || iceAcceleration <= 0.0f || !level_.IceUnder(Box(s.centre, s.half)))
        return runSpeed;
    const float most = iceAcceleration * step;
    return s.velocity.x + std::clamp(runSpeed - s.velocity.x, -most, most);
}

JumpSimulator::Outcome JumpSimulator::Run(State s, std::vector<float> jumpTimes, float horizon,
                                          bool stopAtLanding, float margin) const {
    std::sort(jumpTimes.begin(), jumpTimes.end());
    size_t nextJump = 0;
    bool airborne = !s.grounded;
    float landedAt = -1.0f;
    Outcome out;
    for (float t = 0.0f; t < horizon; t += step) {
        out.time = t;
        out.x = s.centre.x;
        while (nextJump < jumpTimes.size() && jumpTimes[nextJump] <= t) {
            ++nextJump;
            if (s.jumpsLeft <= 0) continue;
            --s.jumpsLeft;
            s.velocity.y = std::min(std::max(s.velocity.y, 0.0f) + jumpSpeed, maxJumpSpeed);
            s.grounded = false;
            airborne = true;
        }
        s.velocity.x = RunSpeedAfterStep(s);
        s.velocity.y += gravity * step;
        // A platform carries whoever stands on it along with it.
        const float carry = s.grounded ? level_.CarryAt(Box(s.centre, s.half), t).x : 0.0f;
        // Across, then up or down, as a body sliding along the cells would.
        Vec2 across = s.centre + Vec2{(s.velocity.x + carry) * step, 0.0f};
        if (level_.HitsSolid(Box(across, s.half), t)) {
            // A wall: the hero keeps pushing and only slides down it. Standing at one is only
            // the end of the road if no jump is still to come.
            const bool jumpToCome = nextJump < jumpTimes.size() && s.jumpsLeft > 0;
            if (s.grounded && !jumpToCome) {
                out.blocked = true;
                return out;
            }
        } else {
            s.centre = across;
        }
        Vec2 along = s.centre + Vec2{0.0f, s.velocity.y * step};
        Bounds2D box = Box(along, s.half);
        const float feet = s.centre.y - s.half.y;
        const bool landing = !s.grounded && s.velocity.y < 0.0f;
        const float footing =
            landing ? std::min(kPlatformFooting, kPlatformFootingGrowth * t) : 0.0f;
        const float top = s.velocity.y < 0.0f ? level_.SupportTop(box, t, footing) : 0.0f;
        // Only what the feet come down on from above holds the hero; a platform sliding in
        // from the side pushes it instead.
        const bool fromAbove = s.velocity.y < 0.0f && feet >= top - kLandingSlack;
        if (level_.HitsSolid(box, t, footing) && (s.velocity.y >= 0.0f || fromAbove)) {
            if (fromAbove) {
                s.centre.y = top + s.half.y;
                if (!s.grounded && airborne && landedAt < 0.0f) landedAt = t;
                s.grounded = true;
                s.jumpsLeft = 2;
            }
            s.velocity.y = 0.0f;
        } else {
            // Nothing under the feet this step: in the air (walking keeps pressing on the ground).
            s.centre = along;
            s.grounded = false;
            airborne = true;
        }
        if (strikes && strikes(t + step, Box(s.centre, s.half))) {
            out.struck = true;
            return out;
        }
        const float spikeMargin = SpikeMargin(t);
        if (level_.HitsHazard(Box(s.centre, s.half + Vec2{spikeMargin, spikeMargin})) ||
            s.centre.y < level_.FloorY()) {
            out.hazard = true;
            return out;
        }
        if (landedAt >= 0.0f && (stopAtLanding && t - landedAt >= margin)) {
            out.landed = true;
            return out;
        }
    }
    out.landed = landedAt >= 0.0f;
    out.falling = !s.grounded;
    return out;
}
