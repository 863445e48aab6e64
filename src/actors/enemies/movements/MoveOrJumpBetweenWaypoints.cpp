#include "actors/enemies/movements/MoveOrJumpBetweenWaypoints.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "actors/enemies/EnemyController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Game::Movements {

namespace {
constexpr float kReached = 0.05f;
constexpr float kJumpHeight = 1.0f;

std::string Number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

void MoveOrJumpBetweenWaypoints::StartJump(Vec2 from, Vec2 point, float timeFromLowToHigh,
                                           Models::EnemyState& enemyState) {
    const float apex = std::max(from.y, point.y) + 1.0f;
    const float low = std::min(from.y, point.y);
    const float a = -2.0f * (apex - low) / (timeFromLowToHigh * timeFromLowToHigh);
    const float rise = std::sqrt(std::fabs((apex - from.y) / (a / 2.0f)));
    const float fall = std::sqrt(std::fabs((apex - point.y) / (a / 2.0f)));
    const float v = -a * rise;
    enemyState.totalTimeToTargetWhenJumping = rise + fall;
    const float u = (point.x - from.x) / (rise + fall);
    enemyState.jumpVelocity = {u, v};
    enemyState.verticalAcceleration = a;
    enemyState.isJumping = true;
    Log::Info("Initial vertical speed is " + Number(v));
    Log::Info("Vertical acceleration is " + Number(a));
    Log::Info("Initial velocity required: (" + Number(u) + ", " + Number(v) + ")");
}

void MoveOrJumpBetweenWaypoints::UpdateWaypoint(EnemyController& enemyController,
                                                Models::EnemyConfig& enemyConfig,
                                                Models::EnemyState& enemyState) const {
    const auto& path = enemyConfig.enemyWaypoints;
    if (path.empty()) return;
    Models::EnemyState& s = enemyState;
    Transform& t = *s.transform;
    const Vec2 point = path[static_cast<size_t>(s.currentWaypointId) % path.size()];
    if (s.isJumping && s.jumpTime > s.totalTimeToTargetWhenJumping) t.SetPosition(point);
    if (std::fabs(t.Position().x - point.x) >= kReached) return;
    t.SetPosition(point);
    s.currentWaypointId = (s.currentWaypointId + 1) % static_cast<int>(path.size());
    s.isJumping = false;
    s.jumpTime = 0.0f;
    const Vec2 next = path[static_cast<size_t>(s.currentWaypointId)];
    s.direction = t.Position().x - next.x >= 0.0f ? 1.0f : -1.0f;
    Turn(enemyController, enemyConfig, enemyState);
    enemyController.SetAnimatorState(MonsterState::Walk, true);
}

void MoveOrJumpBetweenWaypoints::Move(EnemyController& enemyController,
                                      Models::EnemyConfig& enemyConfig,
                                      Models::EnemyState& enemyState) const {
    const auto& path = enemyConfig.enemyWaypoints;
    if (path.empty()) return;
    UpdateWaypoint(enemyController, enemyConfig, enemyState);
    Models::EnemyState& s = enemyState;
    Transform& t = *s.transform;
    const Vec2 point = path[static_cast<size_t>(s.currentWaypointId) % path.size()];
    const Vec2 here = t.Position();
    const float dt = Time::deltaTime;
    if (!s.isJumping && std::fabs(point.y - here.y) > kJumpHeight) {
        enemyController.SetAnimatorState(MonsterState::Jump, false);
        StartJump(here, point, enemyConfig.timeFromLowToHighJump, s);
    }
    if (s.isJumping) {
        t.SetPosition(here + s.jumpVelocity * dt);
        s.jumpVelocity.y += s.verticalAcceleration * dt;
        s.jumpTime += dt;
        return;
    }
    t.SetPosition(StepTowards(here, point, enemyConfig.speed * dt));
}

}  // namespace Game::Movements
