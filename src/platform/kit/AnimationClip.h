#pragma once
#include <string>
#include <vector>

/// A named moment inside a clip, raised through the character's AnimationEvents.
struct AnimationClipEvent {
    /// Seconds from the clip's start.
    float time = 0.0f;
    /// The event's name ("ClipOut", "Pump", ...).
    std::string name;
};

/// A short action the character plays over its pose (a pump, a reload), with the events it
/// raises on the way.
struct AnimationClip {
    std::string name;
    /// Seconds.
    float length = 0.0f;
    /// In time order.
    std::vector<AnimationClipEvent> events;
};
