#pragma once
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

/// A sprite animation: a sequence of frames shown at a fixed rate. Each frame names an image
/// and may nudge the drawn part (offset, squash, tilt) from its rest pose, so a few drawings
/// give a lively cycle.
struct FrameAnimation {
    /// One drawing of the cycle and the pose it is shown in.
    struct Frame {
        /// Image path under data/ (empty keeps the previous frame's image).
        std::string sprite;
        /// Added to the part's rest position, in its parent's units.
        Vec2 offset;
        /// Multiplies the part's rest scale.
        Vec2 scale{1.0f, 1.0f};
        /// Added to the part's rest rotation, degrees counter-clockwise.
        float rotation = 0.0f;
    };

    std::string name;
    std::vector<Frame> frames;
    float framesPerSecond = 8.0f;
    /// Loops for ever, or holds the last frame once played.
    bool loop = true;

    /// Seconds one pass takes.
    float Duration() const {
        return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
    }
};
