/*
 * Turns a bone's local pose into a world matrix and position by way of its parent, then moves the
 * attached object along. The parent has to be updated first, because its stored matrix is read as
 * it stands.
 */
#include "platform/anim/Bone.h"

#include <cmath>

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
}  // namespace

float Bone::WorldRotation() const {
    // Angle of the transformed x axis: a_ 0 and c_ 1 give 90 degrees.
    return std::atan2(c_, a_) * kRadToDeg;
}

void Bone::UpdateWorldTransform() {
    const float r = rotation * kDegToRad;
    const float cs = std::cos(r), sn = std::sin(r);
    // Local matrix: rotation times scale.
    const float la = cs * scaleX, lb = -sn * scaleY, lc = sn * scaleX, ld = cs * scaleY;
    if (!parent_) {
        a_ = la, b_ = lb, c_ = lc, d_ = ld;
        worldX_ = x;
        worldY_ = y;
    } else {
        const Bone& p = *parent_;
        // The parent's matrix turns the local position: under an unscaled parent at the origin
        // turned 90 degrees, (10, 0) becomes (0, 10).
        worldX_ = p.a_ * x + p.b_ * y + p.worldX_;
        worldY_ = p.c_ * x + p.d_ * y + p.worldY_;
        a_ = p.a_ * la + p.b_ * lc;
        b_ = p.a_ * lb + p.b_ * ld;
        c_ = p.c_ * la + p.d_ * lc;
        d_ = p.c_ * lb + p.d_ * ld;
    }
    if (Object* o = attachment.Get()) {
        o->transform.localPosition = {worldX_, worldY_};
        o->transform.localRotation = WorldRotation();
    }
}

void Bone::SetToSetupPose() {
    x = setupX;
    y = setupY;
    rotation = setupRotation;
    scaleX = scaleY = 1.0f;
}
