/*
 * Plays clips through the current output. Play keeps the voice id so that SetVolume and Stop can
 * reach the sound, whereas the two one-shot methods discard it, so their sounds can't be changed
 * or stopped from here.
 */
#include "actors/audio/AudioSource.h"

#include <algorithm>

#include "actors/audio/AudioOutput.h"

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_) AudioOutput::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
    // Ends the previous voice first, since its id is about to be overwritten and it could not be
    // stopped afterwards.
    Stop();
    if (!clip) return;
    voice_ = AudioOutput::Current().Start(clip, volume_, loop);
}

void AudioSource::Stop() {
    if (voice_) AudioOutput::Current().Stop(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
    if (!oneShot) return;
    AudioOutput::Current().Start(oneShot, std::clamp(volume_ * volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::PlayClipAtPoint(const AudioClip& clip, Vec2, float volume) {
    if (!clip) return;
    AudioOutput::Current().Start(clip, std::clamp(volume, 0.0f, 1.0f), false);
}

void AudioSource::Start() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
