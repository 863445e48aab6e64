#pragma once
#include <string>

#include "actors/audio/AudioClip.h"

/// Turns a firearm description's sound names (SoundFire, SoundClipIn, ...) into the short
/// synthesised clips the game plays. The clip keeps the authored name, so what played can be
/// told apart; the tone comes from what the sound is for, varied a little by the name so two
/// guns do not sound alike.
class FirearmSound {
  public:
    enum class Kind { Fire, ClipIn, ClipOut, Load, Pump };

    /// The clip for an authored name; an empty name gives the empty (silent) clip.
    static AudioClip Make(const std::string& name, Kind kind);
};
