#include "platform/anim/Skeleton.h"

Bone& Skeleton::AddBone(const std::string& name, const std::string& parentName, Vec2 position,
                        float rotation) {
    Bone* parent = nullptr;
    if (!bones_.empty()) {
        parent = FindBone(parentName);
        if (!parent) parent = RootBone();
    }
    auto bone = std::make_unique<Bone>(name, static_cast<int>(bones_.size()), parent);
    bone->x = bone->setupX = position.x;
    bone->y = bone->setupY = position.y;
    bone->rotation = bone->setupRotation = rotation;
    bones_.push_back(std::move(bone));
    return *bones_.back();
}

Bone* Skeleton::FindBone(std::string_view name) const {
    for (const auto& b : bones_)
        if (b->Name() == name) return b.get();
    return nullptr;
}

void Skeleton::UpdateWorldTransform() {
    // Parents are always added before their children, so one pass in order is enough.
    for (auto& b : bones_) b->UpdateWorldTransform();
}

void Skeleton::UpdateWorldTransform(Bone& bone) {
    const size_t from = static_cast<size_t>(bone.Index());
    if (from >= bones_.size() || bones_[from].get() != &bone) return;  // not one of ours
    bone.UpdateWorldTransform();
    // Below it are the later bones whose parent moved (parents come before children).
    moved_.assign(bones_.size(), 0);
    moved_[from] = 1;
    for (size_t i = from + 1; i < bones_.size(); ++i) {
        const Bone* parent = bones_[i]->Parent();
        if (!parent || !moved_[static_cast<size_t>(parent->Index())]) continue;
        moved_[i] = 1;
        bones_[i]->UpdateWorldTransform();
    }
}

void Skeleton::SetToSetupPose() {
    for (auto& b : bones_) b->SetToSetupPose();
}
