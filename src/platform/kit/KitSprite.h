#pragma once
#include <string>

#include "platform/engine/Vec2.h"

/// One sprite of a sprite group: an image placed on a part of the character, or (with no
/// image) a marker point such as a firearm's muzzle.
struct KitSprite {
    /// The slot the sprite fills ("Torso", "Rifle", "Bullet", ...).
    std::string name;
    /// Image path under data/ (PNG or SVG); empty for a marker.
    std::string path;
    /// Drawn size in world units.
    Vec2 size{1.0f, 1.0f};
    /// Where the part's joint lies in the image, as fractions (0,0 bottom-left); the image is
    /// drawn with this point on the joint.
    Vec2 pivot{0.5f, 0.5f};
    /// Markers only: the point in the part's frame, in world units from the joint.
    Vec2 offset;

    bool IsMarker() const { return path.empty(); }
};
