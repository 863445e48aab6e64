#pragma once
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

/// One bone of a Skeleton: a local pose relative to its parent bone (position, rotation in
/// degrees counter-clockwise, scale) and the world pose that Skeleton::UpdateWorldTransform
/// derives from it. "World" here is the skeleton's own space: relative to its root, before the
/// owning object's transform (so a mirrored object does not mirror these values).
class Bone {
  public:
    Bone(std::string name, int index, Bone* parent)
        : name_(std::move(name)), index_(index), parent_(parent) {}

    const std::string& Name() const { return name_; }
    int Index() const { return index_; }
    Bone* Parent() const { return parent_; }

    // Local pose, read and written by animations and game code.
    float x = 0.0f;
    float y = 0.0f;
    /// Local rotation in degrees, counter-clockwise.
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    /// Setup pose the skeleton returns to in SetToSetupPose.
    float setupX = 0.0f;
    float setupY = 0.0f;
    float setupRotation = 0.0f;

    /// An object that follows the bone (a child of the skeleton's object): its local position
    /// and rotation are set from the bone's world pose on every world-transform update.
    Ref<Object> attachment;

    /// World position relative to the skeleton's root (valid after UpdateWorldTransform).
    float WorldX() const { return worldX_; }
    float WorldY() const { return worldY_; }
    /// World rotation in degrees (valid after UpdateWorldTransform).
    float WorldRotation() const;

    /// Derives the world pose from the parent's (which must be up to date) and the local pose.
    void UpdateWorldTransform();
    /// Local pose back to the setup pose.
    void SetToSetupPose();

  private:
    std::string name_;
    int index_;
    Bone* parent_;
    // World matrix columns and translation.
    float a_ = 1.0f, b_ = 0.0f, c_ = 0.0f, d_ = 1.0f;
    float worldX_ = 0.0f, worldY_ = 0.0f;
};
