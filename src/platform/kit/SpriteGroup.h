#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/KitSprite.h"

/// A named set of sprites that fills one part of the character (a helmet, a hair style, a
/// firearm). Groups may sit in an edition folder ("Basic/Leaky"); they are found by id.
struct SpriteGroup {
    /// The group's own name ("Leaky").
    std::string name;
    /// The edition folder it belongs to ("Basic"), or empty.
    std::string edition;
    /// Edition and name joined by '/' ("Basic/Leaky"), or the name alone.
    std::string id;
    /// The part and id joined by '/' ("Hair/Basic/Leaky"); icons are matched by it.
    std::string path;
    /// In authored order; firearm code indexes this list.
    std::vector<KitSprite> sprites;

    /// The sprite filling a slot, or nullptr.
    const KitSprite* Find(std::string_view spriteName) const;
    /// The group's first image (what a one-sprite part such as the eyes shows), or nullptr.
    const KitSprite* Sprite() const;
};
