/*
 * Keeps a body's settings in the component and passes them on to Box2D while a body exists.
 * Setters store the value first, so it holds without a body, then write it to body_. Getters for
 * simulated state read body_ and fall back on the stored value or the Transform. Many setters end
 * with SettingsChanged, which is how a fast trigger, having no Box2D body, has its changes
 * noticed. PhysicsWorld adds and removes the body when the component is enabled or disabled.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"

using physics_math::FromB2;
using physics_math::kDegToRad;
using physics_math::kRadToDeg;
using physics_math::ToB2;

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SettingsChanged() {
    // fastIndex_ is -1 outside the fast-trigger list, so ordinary bodies skip the call.
    if (fastIndex_ >= 0) PhysicsWorld::Instance().FastBodyChanged(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Instance().AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Instance().RemoveBody(*this);
}

void Rigidbody2D::SetType(BodyType type) {
    if (type == type_) return;
    type_ = type;
    if (body_) PhysicsWorld::Instance().ApplyBodySettings(*this);
    SettingsChanged();
}

Vec2 Rigidbody2D::Velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_) {
        body_->SetLinearVelocity(ToB2(velocity));
        // Box2D wakes a body by itself only for a non-zero velocity; this covers zero too. Static
        // bodies never move, so they need no waking.
        if (type_ != BodyType::Static) body_->SetAwake(true);
    }
    SettingsChanged();
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    // Box2D would keep integrating a spin it was given even with fixed rotation.
    if (body_ && !freezeRotation_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::AddForce(Vec2 force) {
    // Without a body the forces add up in pendingForce_ instead.
    if (body_)
        body_->ApplyForceToCenter(ToB2(force), true);
    else
        pendingForce_ += force;
    SettingsChanged();
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (body_) {
        body_->ApplyLinearImpulseToCenter(ToB2(impulse), true);
    } else if (mass_ > 0.0f) {
        // Matches what Box2D does to a live body: an impulse of 6 on a mass of 2 adds 3 to the
        // velocity.
        velocity_ += impulse / mass_;
    }
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
    SettingsChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    if (freeze == freezeRotation_) return;
    freezeRotation_ = freeze;
    if (body_) PhysicsWorld::Instance().ApplyBodySettings(*this);
}

void Rigidbody2D::SetMass(float mass) {
    // The negated test also turns away NaN, which a test for mass <= 0 would let through.
    if (!(mass > 0.0f)) {
        char line[120];
        std::snprintf(line, sizeof line, ": Rigidbody2D mass must be above 0, got %g; keeping %g",
                      mass, mass_);
        Log::Warning(GetObject().Path() + line);
        return;
    }
    mass_ = mass;
    if (body_) PhysicsWorld::Instance().ApplyMass(*this);
    SettingsChanged();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
    SettingsChanged();
}

void Rigidbody2D::MovePosition(Vec2 worldPosition) {
    // A separate flag is needed because the origin is a valid target too.
    hasMove_ = true;
    moveTarget_ = worldPosition;
    SettingsChanged();
}

void Rigidbody2D::MoveRotation(float worldDegrees) {
    hasTurn_ = true;
    turnTarget_ = worldDegrees;
    SettingsChanged();
}

Vec2 Rigidbody2D::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : GetTransform().Position();
}

Vec2 Rigidbody2D::WorldCenterOfMass() const {
    return body_ ? FromB2(body_->GetWorldCenter()) : GetTransform().Position();
}

bool Rigidbody2D::IsAwake() const {
    return body_ ? body_->IsAwake() : true;
}

void Rigidbody2D::SetFastTrigger(bool fast) {
    if (fast == fastTrigger_) return;
    auto& world = PhysicsWorld::Instance();
    // Read first, since the world owns registered_ and may change it on removal. The body must
    // leave under the old flag and join under the new one.
    bool wasRegistered = registered_;
    if (wasRegistered) world.RemoveBody(*this);
    fastTrigger_ = fast;
    if (wasRegistered) world.AddBody(*this);
}
