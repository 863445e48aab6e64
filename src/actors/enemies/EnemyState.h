#pragma once
#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

class AnimationState;
class Player;
class Rigidbody2D;
class Skeleton;
class Transform;

namespace Game::Models {

/// One enemy's changing values. The movement and attack strategies keep nothing of their own:
/// everything they remember between frames lives here.
struct EnemyState {
    // The flags every frame's update checks first.
    bool isShooting = false;
    bool isDead = false;
    bool isAiming = false;
    bool isJumping = false;
    float timeSinceLastAttack = 0.0f;
    /// Point the patrol walks to.
    Vec2 target;
    /// "waypoint1" or "waypoint2".
    std::string targetName;
    /// Index into the path of the move-or-jump movement.
    int currentWaypointId = 0;
    int health = 0;
    /// +1 facing and moving towards smaller x (left), -1 towards larger x.
    float direction = 1.0f;
    /// Drawing scale (1.3 on phones).
    float scale = 1.0f;
    /// Where an aiming attack points (z is always 0 in this 2D world).
    Vec2 aimTarget;
    Ref<Rigidbody2D> playerRigidBody2D;
    Skeleton* skeleton = nullptr;
    /// The enemy's own transform.
    Transform* transform = nullptr;
    AnimationState* animationState = nullptr;
    Ref<Object> healthBar;
    Ref<Player> player;
    Ref<Object> playerTransform;
    Vec2 jumpVelocity;
    float verticalAcceleration = 0.0f;
    float totalTimeToTargetWhenJumping = 0.0f;
    float jumpTime = 0.0f;
    /// Bone angles an aiming attack last wrote (empty until first used).
    std::optional<float> prevAngleHead;
    std::optional<float> prevAngleHeadGun;
};

}  // namespace Game::Models
