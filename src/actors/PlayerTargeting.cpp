// The hero's automatic aim: the closest enemy in view, facing it and turning the arm.
#include <algorithm>
#include <cmath>

#include "actors/IFirearm.h"
#include "actors/Player.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kArmLimit = 90.0f;

/// Degrees from a to b, positive counter-clockwise.
float SignedAngle(Vec2 a, Vec2 b) {
    float lengths = a.Length() * b.Length();
    if (lengths < 1e-15f) return 0.0f;
    float c = std::clamp(Vec2::Dot(a, b) / lengths, -1.0f, 1.0f);
    float angle = std::acos(c) * kRadToDeg;
    return a.x * b.y - a.y * b.x >= 0.0f ? angle : -angle;
}

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}
}  // namespace

void Player::LateUpdate() {
    ++frameCounter;
    if (GamePaused()) return;
    // While a target exists the search runs every fourth frame, otherwise every frame.
    if (frameCounter % 4 == 0 || !foundEnemy) {
        enemy = FindClosestEnemy();
        frameCounter = 0;
    }
    Object* target = enemy.Get();
    if (!foundEnemy || !target) {
        foundEnemy = false;
        fireAtEnemies = false;
        ConfigureFireAtEnemy();
        return;
    }
    fireAtEnemies = true;
    ConfigureFireAtEnemy();
    FireAtEnemy(*target);
}

Object* Player::FindClosestEnemy() {
    foundEnemy = false;
    Camera* cam = _mainCamera.Get();
    if (enemies.empty() || !cam) return nullptr;
    float camX = cam->Position().x;
    float best = 999999.0f;
    Object* found = nullptr;
    // The enemies lie all over the heap: each is asked for a few entries ahead, so a long level's
    // list is read at the pace of its memory fetches overlapping rather than one after another.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (i + kAhead < enemies.size()) {
            const char* ahead = static_cast<const char*>(enemies[i + kAhead].Address());
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 48);  // the transform's position
        }
        Object* e = enemies[i].Get();
        if (!e) continue;
        // The distance first: most of a level's enemies fail it, and it reads only the
        // transform, not the name and components.
        float d = std::fabs(e->transform.Position().x - camX);
        if (d < best && d * 0.95f <= _cameraWidth * 0.5f && e->name != "Weapon" &&
            !IsEnemyDead(*e)) {
            best = d;
            found = e;
        }
    }
    if (!found) return nullptr;
    foundEnemy = true;
    enemyRendererCenter = found->transform.Position();
    if (Object* body = found->FindChild("Body"))
        if (auto* sprite = body->GetComponent<SpriteRenderer>())
            enemyRendererCenter = sprite->Bounds().Center();
    return found;
}

void Player::FireAtEnemy(Object& target) {
    Turn(target.transform.Position().x - GetTransform().Position().x);
    Object* armObject = arm.Get();
    if (!armObject) return;
    Transform* weapon = firearm ? firearm->FireTransform() : nullptr;
    RotateArm(armObject->transform, weapon ? *weapon : armObject->transform, enemyRendererCenter,
              -kArmLimit, kArmLimit);
}

void Player::RotateArm(Transform& arm, const Transform& weapon, Vec2 target, float angleMin,
                       float angleMax) {
    Vec2 t = arm.InverseTransformPoint(target);
    float angleToTarget = SignedAngle({1.0f, 0.0f}, t);
    float angleToFirearm = SignedAngle(weapon.Right(), arm.Right()) * Sign(weapon.LossyScale().x);
    // The muzzle line runs beside the pivot, not through it: aim that line, not the pivot's.
    float fix = 0.0f;
    float tl = t.Length();
    if (tl > 1e-6f) {
        float y = weapon.InverseTransformPoint(arm.Position()).y;
        fix = std::asin(std::clamp(y / tl, -1.0f, 1.0f)) * kRadToDeg;
    }
    float current = arm.localRotation;
    if (current > 180.0f) current -= 360.0f;
    float angle = angleToTarget + angleToFirearm + fix + current;
    if (angle > angleMax + angleToFirearm)
        angle = angleMax + angleToFirearm;
    else if (angle < angleMin + angleToFirearm)
        angle = angleMin + angleToFirearm;
    arm.localRotation = angle;
}

void Player::ConfigureFireAtEnemy() {
    // The firearm fires by itself while both flags are held.
    if (firearm) firearm->SetFireButtons(fireAtEnemies, fireAtEnemies);
}

void Player::UpdateEnemiesArray() {
    enemies.clear();
    for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) enemies.emplace_back(o);
}
