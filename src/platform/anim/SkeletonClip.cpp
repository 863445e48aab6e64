/*
 * Poses bones from key frames: each timeline finds its bone, samples its keys at t and moves the
 * local pose towards the result by alpha. World poses stay as they were until the skeleton updates
 * them.
 */
#include "platform/anim/SkeletonClip.h"

#include <cmath>

#include "platform/anim/Skeleton.h"

namespace {
// Needs at least one key, in ascending time. Times outside the keyed range hold the first or last
// key's value.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, Get get) {
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& k0 = keys[i - 1];
            const Key& k1 = keys[i];
            float span = k1.time - k0.time;
            float u = span > 0.0f ? (t - k0.time) / span : 1.0f;
            return get(k0) + (get(k1) - get(k0)) * u;
        }
    }
    return get(keys.back());
}

/// The shorter turn from a to b, in (-180, 180].
float ShortestDelta(float a, float b) {
    // From 350 to 10 the remainder is -340, which becomes 20, so the bone turns forward through
    // zero.
    float d = std::fmod(b - a, 360.0f);
    if (d < 0.0f) d += 360.0f;
    return d > 180.0f ? d - 360.0f : d;
}
}  // namespace

void SkeletonClip::Apply(Skeleton& skeleton, float t, float alpha) const {
    for (const Timeline& tl : timelines) {
        Bone* bone = nullptr;
        // The cached index counts only while the name there matches, since skeletons sharing this
        // clip may order their bones differently.
        if (tl.boneIndex >= 0 && tl.boneIndex < skeleton.BoneCount() &&
            skeleton.GetBone(tl.boneIndex).Name() == tl.bone) {
            bone = &skeleton.GetBone(tl.boneIndex);
        } else if ((bone = skeleton.FindBone(tl.bone))) {
            tl.boneIndex = bone->Index();
        }
        if (!bone) continue;
        if (!tl.rotation.empty()) {
            float to = Sample<RotationKey, float>(tl.rotation, t,
                                                  [](const RotationKey& k) { return k.degrees; });
            bone->rotation += ShortestDelta(bone->rotation, to) * alpha;
        }
        if (!tl.offset.empty()) {
            Vec2 off =
                Sample<OffsetKey, Vec2>(tl.offset, t, [](const OffsetKey& k) { return k.offset; });
            // The target is built from the setup position, so applying the clip every frame does
            // not accumulate the offset.
            Vec2 to{bone->setupX + off.x, bone->setupY + off.y};
            bone->x += (to.x - bone->x) * alpha;
            bone->y += (to.y - bone->y) * alpha;
        }
    }
}
