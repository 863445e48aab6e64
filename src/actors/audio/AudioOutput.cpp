/*
 * Implements an output that makes no sound: each start is logged and given a rising id, while
 * volume changes and stops do nothing. Current falls back to a single static object of this kind.
 */
#include "actors/audio/AudioOutput.h"

#include <algorithm>

namespace {
AudioOutput& Silent() {
    static AudioOutput silent;
    return silent;
}
AudioOutput* current = nullptr;
}  // namespace

AudioOutput& AudioOutput::Current() {
    return current ? *current : Silent();
}

void AudioOutput::SetCurrent(AudioOutput* output) {
    // Only the pointer is kept, so the output must stay alive until another one is set.
    current = output;
}

uint64_t AudioOutput::Start(const AudioClip& clip, float volume, bool loop) {
    // Bounded, so a long session of gunfire does not grow it without end.
    if (history_.size() >= kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + kHistoryLimit / 2);
    // A start that finds 4096 entries drops the oldest 2048 and leaves 2049.
    history_.push_back({clip.name, volume, loop});
    return nextVoice_++;
}

void AudioOutput::SetVolume(uint64_t, float) {}

void AudioOutput::Stop(uint64_t) {}

int AudioOutput::CountPlayed(const std::string& clip) const {
    return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                          [&](const Played& p) { return p.clip == clip; }));
}
