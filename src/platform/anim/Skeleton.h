#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Bone.h"

/// A minimal skeleton: named bones in a tree, parents before children. Game code and
/// animations write local poses; UpdateWorldTransform derives the world poses (relative to the
/// root) and moves the bones' attachments.
class Skeleton {
  public:
    Skeleton() = default;
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    /// Adds a bone at a setup pose under the named parent (the first bone added is the root and
    /// has no parent; an unknown parent name makes the bone a child of the root). Returns it.
    Bone& AddBone(const std::string& name, const std::string& parentName, Vec2 position,
                  float rotation = 0.0f);
    /// The bone of that name, or nullptr.
    Bone* FindBone(std::string_view name) const;
    Bone* RootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }
    int BoneCount() const { return static_cast<int>(bones_.size()); }
    Bone& GetBone(int index) const { return *bones_[static_cast<size_t>(index)]; }

    /// Recomputes every bone's world pose, root first.
    void UpdateWorldTransform();
    /// Recomputes the world poses of one bone and the bones below it, after its local pose
    /// changed while the others' world poses are current.
    void UpdateWorldTransform(Bone& bone);
    /// Every bone back to its setup pose (world poses follow on the next update).
    void SetToSetupPose();

  private:
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<char> moved_;  // scratch for the partial update
};
