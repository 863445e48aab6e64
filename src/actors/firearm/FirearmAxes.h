#pragma once
#include "platform/engine/Transform.h"
#include "platform/engine/Vec2.h"

/// A transform's local axes as they are drawn in the world: rotation and any mirroring by a
/// negative scale up the chain included, scale's length taken out.
class FirearmAxes {
  public:
    /// The local x axis, unit length.
    static Vec2 Right(const Transform& t) { return Axis(t, {1.0f, 0.0f}); }
    /// The local y axis, unit length.
    static Vec2 Up(const Transform& t) { return Axis(t, {0.0f, 1.0f}); }
    /// A world direction expressed in t's local space, unit length (zero stays zero).
    static Vec2 ToLocalDirection(const Transform& t, Vec2 worldDirection) {
        Vec2 origin = t.Position();
        return (t.InverseTransformPoint(origin + worldDirection) - t.InverseTransformPoint(origin))
            .Normalized();
    }

  private:
    static Vec2 Axis(const Transform& t, Vec2 local) {
        Vec2 d = t.TransformPoint(local) - t.TransformPoint({});
        return d.Normalized();
    }
};
