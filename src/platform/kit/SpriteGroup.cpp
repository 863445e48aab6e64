/*
 * Searches the sprites in authored order; the first match wins, so order matters when names
 * repeat.
 */
#include "platform/kit/SpriteGroup.h"

const KitSprite* SpriteGroup::Find(std::string_view spriteName) const {
    for (const KitSprite& s : sprites)
        if (s.name == spriteName) return &s;
    return nullptr;
}

const KitSprite* SpriteGroup::Sprite() const {
    for (const KitSprite& s : sprites)
        if (!s.IsMarker()) return &s;
    return nullptr;
}
