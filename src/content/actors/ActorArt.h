#pragma once
#include <string>

#include "actors/audio/AudioClip.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"

#include "platform/render/SpriteRenderer.h"

/// The actors' sprites and synthesised sounds, and a helper that places a sprite part.
namespace ActorArt {

inline constexpr const char* kFolder = "sprites/actors/";

/// The sprite path of an art file of this folder ("coin" -> "sprites/actors/coin.svg").
std::string Sprite(const std::string& name);

/// A child object at a local position with a sprite of a size and pivot, drawn at order.
SpriteRenderer* Part(Object* parent, const std::string& name, const std::string& art, Vec2 position,
                     Vec2 size, Vec2 pivot, int order);

/// The sounds the actors play.
AudioClip HeroHurtSound();
AudioClip CoinSound();
AudioClip HealSound();
/// The music loop of a level: its planet's own, or the bosses' on a boss level.
AudioClip LevelMusic(const std::string& planetName, bool bossLevel);
AudioClip HeroJumpSound();
AudioClip HeroDeathSound();
AudioClip PortalSound();
AudioClip ButtonSound();
AudioClip RewardSound();
AudioClip MenuMusic();

}  // namespace ActorArt
