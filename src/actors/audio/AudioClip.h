#pragma once
#include <string>

/// A short synthesised sound: a tone that slides from one pitch to another and fades out.
/// An empty name means "no clip".
struct AudioClip {
    std::string name;
    /// Start and end pitch in hertz.
    float startFrequency = 440.0f;
    float endFrequency = 440.0f;
    /// Length in seconds.
    float duration = 0.2f;
    /// Square-ish (true) or sine (false) wave.
    bool square = false;

    explicit operator bool() const { return !name.empty(); }
};
