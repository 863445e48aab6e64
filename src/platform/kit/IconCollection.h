#pragma once
#include <string>
#include <string_view>
#include <vector>

/// One icon: the sprite group (or firearm) it pictures, by path, and its image.
struct KitIcon {
    /// The pictured group's path ("Hair/Basic/Leaky", "Firearm2H/PR-9000").
    std::string path;
    /// Image path under data/.
    std::string sprite;
};

/// A named list of icons for the pictures of shops and editors.
class IconCollection {
  public:
    std::string name;
    std::vector<KitIcon> icons;

    /// The icon of a group path, or nullptr.
    const KitIcon* Find(std::string_view path) const;
};
