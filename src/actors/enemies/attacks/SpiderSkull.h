#pragma once
#include "actors/enemies/IAttack.h"

class Bone;
class Skeleton;

namespace Game::Attacks {

/// Attack type 6 for skeletal enemies: the animations stop, the "Head" and "HandGun" bones turn
/// smoothly towards the hero for one second, then one aimed shot leaves at the point aimed at.
class SpiderSkull : public Interfaces::IAttack {
  public:
    Routine Attack(Models::EnemyConfig& enemyConfig, Models::EnemyState& enemyState) override;
    /// While aiming: faces the hero and turns both bones part of the way to it.
    void AttackLateUpdate(Models::EnemyConfig& enemyConfig,
                          Models::EnemyState& enemyState) override;

    /// from moved by fraction of the shorter turn to target (degrees).
    static float TurnTowards(float from, float target, float fraction);

  private:
    // The two bones, looked up once per skeleton rather than by name every frame of the aim.
    const Skeleton* bonesOf_ = nullptr;
    Bone* head_ = nullptr;
    Bone* gun_ = nullptr;
};

}  // namespace Game::Attacks
