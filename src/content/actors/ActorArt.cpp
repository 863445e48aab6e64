#include "content/actors/ActorArt.h"

#include "content/SpritePart.h"
#include "platform/render/SpriteRenderer.h"

namespace ActorArt {

std::string Sprite(const std::string& name) {
    return std::string(kFolder) + name + ".svg";
}

SpriteRenderer* Part(Object* parent, const std::string& name, const std::string& art, Vec2 position,
                     Vec2 size, Vec2 pivot, int order) {
    return SpritePart(parent, name, art.empty() ? std::string() : Sprite(art), position, size,
                      pivot, order);
}

AudioClip HeroHurtSound() {
    return {"hero_hurt", 320.0f, 110.0f, 0.22f, true, "sounds/hurt.ogg"};
}
AudioClip CoinSound() {
    return {"coin_collect", 988.0f, 1568.0f, 0.16f, false, "sounds/coin.ogg"};
}
AudioClip HealSound() {
    return {"heal_collect", 523.0f, 1046.0f, 0.3f, false, ""};
}
AudioClip LevelMusic(const std::string& planetName, bool bossLevel) {
    // The first planet's loop is also the one for a planet without its own.
    std::string file = "sounds/level_music.ogg";
    if (bossLevel)
        file = "sounds/boss_music.ogg";
    else if (planetName == "Frozen Planet")
        file = "sounds/frozen_music.ogg";
    else if (planetName == "Lava Planet")
        file = "sounds/lava_music.ogg";
    return {"level_music", 110.0f, 110.0f, 8.0f, false, file};
}
AudioClip HeroJumpSound() {
    return {"hero_jump", 260.0f, 620.0f, 0.18f, false, "sounds/jump.ogg"};
}
AudioClip HeroDeathSound() {
    return {"hero_death", 392.0f, 123.0f, 0.86f, true, "sounds/death.ogg"};
}
AudioClip PortalSound() {
    return {"portal_enter", 200.0f, 1600.0f, 0.9f, false, "sounds/portal.ogg"};
}
AudioClip ButtonSound() {
    return {"ui_button", 1200.0f, 900.0f, 0.05f, false, "sounds/button.ogg"};
}
AudioClip RewardSound() {
    return {"reward_collect", 523.0f, 1046.0f, 0.67f, true, "sounds/reward.ogg"};
}
AudioClip MenuMusic() {
    return {"menu_music", 220.0f, 220.0f, 20.0f, false, "sounds/menu_music.ogg"};
}

}  // namespace ActorArt
