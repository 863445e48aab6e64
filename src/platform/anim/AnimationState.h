#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/anim/SkeletonClip.h"

class Skeleton;

/// Plays a skeleton's named animations on numbered tracks (applied in track order). Setting an
/// animation mixes from the pose shown at that moment over the entry's mix duration; an empty
/// animation mixes back to the setup pose and then leaves the bones alone, so game code can
/// pose them itself (with a mix of 0 it lets go at once).
class AnimationState {
  public:
    /// One animation playing on a track.
    struct TrackEntry {
        std::string name;
        /// nullptr for an empty animation.
        const SkeletonClip* animation = nullptr;
        bool loop = false;
        /// Seconds played.
        float time = 0.0f;
        float mixDuration = 0.0f;
        float mixTime = 0.0f;
        /// A one-pass animation that has reached its end.
        bool IsComplete() const;
    };

    explicit AnimationState(const std::map<std::string, SkeletonClip>& animations)
        : animations_(&animations) {}
    /// Looks animations up in another set from now on (tracks already playing keep theirs).
    void UseAnimations(const std::map<std::string, SkeletonClip>& animations) {
        animations_ = &animations;
    }

    /// Mix used by SetAnimation, in seconds.
    float defaultMix = 0.1f;

    /// Plays the named animation on a track; an unknown name is logged and leaves the track as
    /// it was (nullptr).
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    /// Mixes the track out to the setup pose over mixDuration, then clears it.
    void SetEmptyAnimation(int track, float mixDuration);
    /// SetEmptyAnimation on every track.
    void SetEmptyAnimations(float mixDuration);
    /// The entry playing on a track, or nullptr when the track is empty.
    const TrackEntry* GetCurrent(int track) const;

    /// Advances every track by dt seconds.
    void Update(float dt);
    /// Poses the skeleton from the tracks (world transforms are left to the caller).
    void Apply(Skeleton& skeleton);

  private:
    struct Track {
        TrackEntry entry;
        bool active = false;
        bool empty = false;
        bool snapshotTaken = false;
        std::vector<float> from;  // x, y, rotation per bone when the mix began
    };
    Track& At(int track);
    void Begin(Track& t, TrackEntry entry, bool empty);

    const std::map<std::string, SkeletonClip>* animations_;
    std::vector<Track> tracks_;
};
