/*
 * Places objects in a 2D hierarchy. Only local position, rotation and scale are stored; world
 * values are worked out on each call by recursing up the parents, so moving a parent moves its
 * subtree with no update pass, and a read costs more the deeper the object sits.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Object.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
Vec2 Rotate(Vec2 v, float degrees) {
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Object* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[index];
}

void Transform::SetParent(Object* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // Refuse cycles: a transform may not go under its own descendant.
    for (Object* p = parent; p; p = p->transform.parent_)
        if (p == owner_) return;
    // Read before relinking, since both go through the current parent.
    Vec2 worldPos = Position();
    float worldRot = Rotation();
    if (parent_) std::erase(parent_->transform.children_, owner_);
    parent_ = parent;
    if (parent_) parent_->transform.children_.push_back(owner_);
    // Called with the links already changed but the local values not yet adjusted to the new
    // parent.
    owner_->OnParentChanged();
    // Only position and rotation are kept; localScale is untouched, so world scale follows the new
    // parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

// Scales, rotates, then moves, and repeats in the parent. With scale (2, 1), rotation 90 and
// position (5, 0), the point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localRotation) + localPosition;
    return parent_ ? parent_->transform.TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse, outermost parent first. An axis with zero scale yields 0
// instead of dividing by it.
Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    Vec2 p = parent_ ? parent_->transform.InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0.0f,
            localScale.y != 0 ? p.y / localScale.y : 0.0f};
}

Vec2 Transform::Position() const {
    return parent_ ? parent_->transform.TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vec2 world) {
    localPosition = parent_ ? parent_->transform.InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    return parent_ ? parent_->transform.Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->transform.Rotation() : worldDegrees;
}

Vec2 Transform::LossyScale() const {
    if (!parent_) return localScale;
    Vec2 p = parent_->transform.LossyScale();
    return {p.x * localScale.x, p.y * localScale.y};
}

// Subtracting the transformed origin cancels translation. Under an unrotated parent scaled (-1, 1)
// this gives (-1, 0), while Rotation() still reads 0.
Vec2 Transform::Right() const {
    // Taken through the whole chain, so a mirrored parent mirrors the axis instead of
    // turning it round.
    return (TransformPoint({1.0f, 0.0f}) - TransformPoint({0.0f, 0.0f})).Normalized();
}
