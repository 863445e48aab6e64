#pragma once
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

class Skeleton;

/// A named skeletal animation: per-bone key frames of local rotation and of an offset from the
/// bone's setup position, interpolated linearly. Bones without a timeline are left alone.
struct SkeletonClip {
    struct RotationKey {
        float time = 0.0f;
        /// Local rotation in degrees.
        float degrees = 0.0f;
    };
    struct OffsetKey {
        float time = 0.0f;
        /// Added to the bone's setup position.
        Vec2 offset;
    };
    struct Timeline {
        std::string bone;
        std::vector<RotationKey> rotation;
        std::vector<OffsetKey> offset;
        /// Where the bone was found last time (looked up again when it does not match).
        mutable int boneIndex = -1;
    };

    std::string name;
    /// Seconds of one pass.
    float duration = 1.0f;
    std::vector<Timeline> timelines;

    /// Poses the keyed bones at time t (0..duration), mixed over their current pose by alpha
    /// (1 replaces it).
    void Apply(Skeleton& skeleton, float t, float alpha) const;
};
