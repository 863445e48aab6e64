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
    return {"hero_hurt", 320.0f, 110.0f, 0.22f, true};
}
AudioClip CoinSound() {
    return {"coin_collect", 988.0f, 1568.0f, 0.16f, false};
}
AudioClip HealSound() {
    return {"heal_collect", 523.0f, 1046.0f, 0.3f, false};
}
AudioClip LevelMusic() {
    return {"level_music", 110.0f, 110.0f, 8.0f, false};
}

}  // namespace ActorArt
