#pragma once
#include <vector>

#include "platform/engine/Vec2.h"

class Object;

/// Position, rotation (degrees, counter-clockwise) and scale relative to the parent, and the
/// ordered children. World values are derived by walking up the parents.
class Transform {
  public:
    explicit Transform(Object* owner) : owner_(owner) {}

    Vec2 localPosition;
    float localRotation = 0.0f;
    Vec2 localScale{1.0f, 1.0f};

    Object* Owner() const { return owner_; }
    Object* Parent() const { return parent_; }
    const std::vector<Object*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Object* GetChild(int index) const;

    /// Re-parents (nullptr makes it a root). Keeps the world position when worldPositionStays.
    void SetParent(Object* parent, bool worldPositionStays = false);

    Vec2 Position() const;
    void SetPosition(Vec2 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    /// Product of scales up the chain (no shear: rotation and scale are kept apart).
    Vec2 LossyScale() const;

    /// Maps a point from this transform's local space to world space.
    Vec2 TransformPoint(Vec2 local) const;
    /// Maps a world point into this transform's local space.
    Vec2 InverseTransformPoint(Vec2 world) const;
    /// The local x axis in world space (unit length), following rotation and mirroring.
    Vec2 Right() const;

  private:
    friend class Object;
    Object* owner_;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
};
