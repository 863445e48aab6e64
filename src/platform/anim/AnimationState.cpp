/*
 * Keeps a list of tracks and blends each active one onto the skeleton's bones. SetAnimation and
 * SetEmptyAnimation put a fresh entry on a track through Begin, Update moves the clocks of the
 * active tracks, and Apply turns those clocks into a pose. Tracks are applied from the lowest
 * number up, so a later one works on what the earlier ones left in the bones. Call Update before
 * Apply in a frame for the pose to match the new time.
 */
#include "platform/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Skeleton.h"
#include "platform/engine/Log.h"

bool AnimationState::TrackEntry::IsComplete() const {
    return animation && !loop && time >= animation->duration;
}

AnimationState::Track& AnimationState::At(int track) {
    if (track < 0) track = 0;
    // Growing the list may move the tracks, so an entry pointer returned earlier may not survive
    // the use of a higher track number.
    if (static_cast<size_t>(track) >= tracks_.size())
        tracks_.resize(static_cast<size_t>(track) + 1);
    return tracks_[static_cast<size_t>(track)];
}

void AnimationState::Begin(Track& t, TrackEntry entry, bool empty) {
    t.entry = std::move(entry);
    t.active = true;
    t.empty = empty;
    // Makes the next Apply with a mix record the bones again as the new starting pose.
    t.snapshotTaken = false;
}

AnimationState::TrackEntry* AnimationState::SetAnimation(int track, const std::string& name,
                                                         bool loop) {
    auto it = animations_->find(name);
    if (it == animations_->end()) {
        Log::Warning("Skeleton animation not found: " + name);
        return nullptr;
    }
    Track& t = At(track);
    TrackEntry e;
    e.name = name;
    // Points into the map itself, so the animation set must outlive the entries that play from it.
    e.animation = &it->second;
    e.loop = loop;
    e.mixDuration = defaultMix;
    Begin(t, std::move(e), false);
    return &t.entry;
}

void AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    Track& t = At(track);
    if (!t.active) return;
    TrackEntry e;
    e.mixDuration = std::max(mixDuration, 0.0f);
    Begin(t, std::move(e), true);
    // With no mix the track is released here and Apply never touches the bones for it.
    if (t.entry.mixDuration <= 0.0f) t.active = false;
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (size_t i = 0; i < tracks_.size(); ++i) SetEmptyAnimation(static_cast<int>(i), mixDuration);
}

const AnimationState::TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<size_t>(track) >= tracks_.size()) return nullptr;
    const Track& t = tracks_[static_cast<size_t>(track)];
    return t.active && !t.empty ? &t.entry : nullptr;
}

void AnimationState::Update(float dt) {
    for (Track& t : tracks_) {
        if (!t.active) continue;
        t.entry.time += dt;
        t.entry.mixTime += dt;
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    const int n = skeleton.BoneCount();
    for (Track& t : tracks_) {
        if (!t.active) continue;
        TrackEntry& e = t.entry;
        bool mixing = e.mixDuration > 0.0f && e.mixTime < e.mixDuration;
        if (mixing) {
            // Taken in the first Apply of the mix, after the lower tracks have posed the bones.
            // Blending from last frame's result instead would compound and reach the target too
            // early.
            if (!t.snapshotTaken) {
                t.from.resize(static_cast<size_t>(n) * 3);
                for (int i = 0; i < n; ++i) {
                    const Bone& b = skeleton.GetBone(i);
                    t.from[i * 3] = b.x, t.from[i * 3 + 1] = b.y, t.from[i * 3 + 2] = b.rotation;
                }
                t.snapshotTaken = true;
            }
            // Each frame starts again from the pose at the mix's start.
            for (int i = 0; i < n && static_cast<size_t>(i * 3 + 2) < t.from.size(); ++i) {
                Bone& b = skeleton.GetBone(i);
                b.x = t.from[i * 3], b.y = t.from[i * 3 + 1], b.rotation = t.from[i * 3 + 2];
            }
        }
        // Share of the new pose: 0.025 s into a 0.1 s mix gives 0.25, and 1 once the mix is over
        // or when there is none.
        float alpha = mixing ? e.mixTime / e.mixDuration : 1.0f;
        if (t.empty) {
            for (int i = 0; i < n; ++i) {
                Bone& b = skeleton.GetBone(i);
                // Moves the bone by alpha of the way to its setup pose: from x 10 to setup 2 at
                // alpha 0.25 it lands on 8.
                b.x += (b.setupX - b.x) * alpha;
                b.y += (b.setupY - b.y) * alpha;
                b.rotation += (b.setupRotation - b.rotation) * alpha;
            }
            if (!mixing) t.active = false;  // mixed out: the bones are the game's again
            continue;
        }
        const SkeletonClip& clip = *e.animation;
        // For a clip of 2 s at time 4.5, a loop samples 0.5 and a single pass stays at 2.
        float time = e.loop && clip.duration > 0.0f ? std::fmod(e.time, clip.duration)
                                                    : std::min(e.time, clip.duration);
        clip.Apply(skeleton, time, alpha);
    }
}
