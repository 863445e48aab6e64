// EnemyController: choosing, starting and ending attacks, and choosing the movement.
#include "actors/enemies/EnemyController.h"

#include <set>
#include <string>
#include <utility>

#include "actors/enemies/attacks/DoubleAnimationAttack.h"
#include "actors/enemies/attacks/HalfAcrShot.h"
#include "actors/enemies/attacks/ShootAtPlayer.h"
#include "actors/enemies/attacks/SimpleHorizontalShots.h"
#include "actors/enemies/attacks/SpiderSkull.h"
#include "actors/enemies/attacks/TripleHorizontalShot.h"
#include "actors/enemies/movements/MoveBetweenWaypoints.h"
#include "actors/enemies/movements/MoveOrJumpBetweenWaypoints.h"
#include "actors/enemies/movements/MoveTowardsPlayer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

using Game::Interfaces::IAttack;
using Game::Models::ShootingType;

namespace {
bool Authored(ShootingType type) {
    return type >= ShootingType::SimpleHorizontalShots && type <= ShootingType::AimAndShootAtPlayer;
}

/// The attack object of a kind; the record names the enemy in the line logged (once per enemy
/// name and kind) for a kind that no authored record can hold.
std::shared_ptr<IAttack> MakeAttack(ShootingType type, const std::string& record) {
    switch (type) {
        case ShootingType::ShootAtPlayer:
            return std::make_shared<Game::Attacks::ShootAtPlayer>();
        case ShootingType::ShootHalfArc:
            return std::make_shared<Game::Attacks::HalfAcrShot>();
        case ShootingType::TripleHorizontalShot:
            return std::make_shared<Game::Attacks::TripleHorizontalShot>();
        case ShootingType::DoubleAnimationAttack:
            return std::make_shared<Game::Attacks::DoubleAnimationAttack>();
        case ShootingType::AimAndShootAtPlayer:
            return std::make_shared<Game::Attacks::SpiderSkull>();
        default:
            break;
    }
    // 0 and 5 (MultipleAttacks) are the simple shots by design; anything else is a broken
    // configuration that still fires the simple shots, but says so.
    if (!Authored(type)) {
        static std::set<std::pair<std::string, int>> logged;
        if (logged.emplace(record, static_cast<int>(type)).second)
            Log::Error(record + ": attack kind " + std::to_string(static_cast<int>(type)) +
                       " is not an authored kind (0-6); it runs as SimpleHorizontalShots");
    }
    return std::make_shared<Game::Attacks::SimpleHorizontalShots>();
}
}  // namespace

const Game::Interfaces::IMovement& EnemyController::MovementFor(
    Game::Models::EnemyConfig::MovementType type) const {
    using Type = Game::Models::EnemyConfig::MovementType;
    static const Game::Movements::MoveBetweenWaypoints patrol;
    static const Game::Movements::MoveTowardsPlayer chase;
    static const Game::Movements::MoveOrJumpBetweenWaypoints path;
    if (type == Type::MoveOrJumpBetweenWaypoints) return path;
    if (type == Type::MoveTowardsPlayer) return chase;
    return patrol;
}

void EnemyController::PerformRandomAttack() {
    Game::Models::EnemyConfig& c = enemyConfig;
    if (c.enemyAttacks.empty()) {
        // A template without attacks just keeps moving; the cooldown starts again.
        enemyState.timeSinceLastAttack = 0.0f;
        Log::Warning(GetObject().name + ": enemy has no attacks to choose from");
        return;
    }
    enemyState.isShooting = true;
    enemyState.timeSinceLastAttack = 0.0f;
    const int index = Random::Range(0, static_cast<int>(c.enemyAttacks.size()));
    const Game::Models::EnemyAttack& chosen = c.enemyAttacks[static_cast<size_t>(index)];
    c.enemyDamage = chosen.damage;
    c.enemyProjectilePrefab = chosen.attackProjectile;
    c.projectileSpeed = chosen.projectileSpeed;
    c.halfArcProjectilesNum = chosen.halfArcProjectilesNum;
    c.headRenderer = chosen.headRenderer;
    std::shared_ptr<IAttack> attack = MakeAttack(chosen.attackType, GetObject().name);
    attackType = attack;
    SubscribeTo(*attack);
    attackCoroutine = StartRoutine(RunAttack(attack));
}

void EnemyController::SubscribeTo(IAttack& attack) {
    // The previous attack (a single shot never finishes) is replaced with its handlers.
    attackSubscriptions_.clear();
    attackSubscriptions_.push_back(
        attack.SetAnimatorStateEvent.Subscribe([this](MonsterState s) { SetAnimatorState(s); }));
    attackSubscriptions_.push_back(
        attack.StartMoveAnimationEvent.Subscribe([this] { StartMoveAnimation(); }));
    attackSubscriptions_.push_back(
        attack.AttackFinishedEvent.Subscribe([this] { OnAttackFinished(); }));
    attackSubscriptions_.push_back(attack.SetAnimatorStateLoopEvent.Subscribe(
        [this](MonsterState s, bool loop) { SetAnimatorState(s, loop); }));
    attackSubscriptions_.push_back(attack.Turn.Subscribe([this] { Turn(); }));
    attackSubscriptions_.push_back(
        attack.SetAnimationAttackEvent.Subscribe([this] { SetAnimationAttack(); }));
}

Routine EnemyController::RunAttack(std::shared_ptr<IAttack> attack) {
    // Holding the attack here keeps it alive to the routine's end, even once it is dropped.
    co_await attack->Attack(enemyConfig, enemyState);
}

void EnemyController::OnAttackFinished() {
    enemyState.isShooting = false;
    enemyState.isAiming = false;
    attackSubscriptions_.clear();
    attackType.reset();
}
