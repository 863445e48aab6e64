#pragma once
#include <box2d/box2d.h>

#include "platform/engine/Vec2.h"

// Conversions between the engine's vectors and Box2D's (same units: world units are metres).
namespace physics_math {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
}  // namespace physics_math
