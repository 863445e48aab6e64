/*
 * Moves a platform back and forth between two local points and carries what touches it. Start
 * picks the first target, Update steps towards it and swaps targets near arrival. The collision
 * handlers make a rider a child of the platform, so the platform's movement moves the rider too.
 */
#include "actors/MovingPlatform.h"

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Game::Environment {

namespace {
constexpr float kArrival = 0.1f;

/// The object that moves as one with the collider: its body's object, else its own.
Object& Rider(const Collision2D& collision) {
    // A collider may sit on a child of its body's object; parenting the body's object takes the
    // whole thing along.
    if (collision.rigidbody) return collision.rigidbody->GetObject();
    return collision.GetObject();
}
}  // namespace

void MovingPlatform::Start() {
    _targetPosition = position2;
}

void MovingPlatform::Update() {
    Transform& t = GetTransform();
    Vec2 old = t.localPosition;
    Vec2 toTarget = _targetPosition - old;
    float maxStep = speed * Time::deltaTime;
    float distance = toTarget.Length();
    // Never oversteps: at speed 2 and a frame of 0.02 s the step is 0.04, so a remaining 0.03
    // lands on the target. The tiny-distance test also keeps the division away from zero.
    Vec2 next = distance <= maxStep || distance < 1e-9f ? _targetPosition
                                                        : old + toTarget * (maxStep / distance);
    t.localPosition = next;
    velocity = Time::deltaTime > 0.0f ? (next - old) / Time::deltaTime : Vec2{};
    // The turn comes within 0.1 of the point, so the platform may swap targets slightly short of
    // it.
    if ((_targetPosition - next).Length() < kArrival) {
        bool atFirst = (_targetPosition - position1).LengthSquared() < 1e-10f;
        _targetPosition = atFirst ? position2 : position1;
    }
}

void MovingPlatform::OnCollisionEnter2D(const Collision2D& collision) {
    Object& rider = Rider(collision);
    if (&rider == &GetObject()) return;
    rider.transform.SetParent(&GetObject(), true);
}

void MovingPlatform::OnCollisionExit2D(const Collision2D& collision) {
    Object& rider = Rider(collision);
    // Another platform may have taken the rider already (it landed there first).
    if (rider.transform.Parent() == &GetObject()) rider.transform.SetParent(nullptr, true);
}

}  // namespace Game::Environment
