#pragma once
#include <string>

/// A sound: a recorded file under the data folder ("sounds/coin.ogg"), or, without one, a
/// short synthesised tone that slides from one pitch to another and fades out.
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
    /// Sound file relative to the data folder; empty: the tone above is synthesised.
    std::string file;

    explicit operator bool() const { return !name.empty(); }
};
