#include "platform/tilemap/Tileset.h"

#include <limits>

const Tileset::Tile* Tileset::FindTile(int localId) const {
    for (const Tile& t : tiles)
        if (t.id == localId) return &t;
    return nullptr;
}

TileSourceRect Tileset::SourceRect(int localId) const {
    if (columns <= 0) {
        const Tile* t = FindTile(localId);
        return t ? TileSourceRect{0, 0, t->imageWidth, t->imageHeight} : TileSourceRect{};
    }
    // In 64 bits: a map may name a tile far beyond any image (an open-ended tileset), whose
    // place would not fit an int. Such a tile has no source to draw from.
    const long long col = localId % columns;
    const long long row = localId / columns;
    const long long x = margin + col * (static_cast<long long>(tileWidth) + spacing);
    const long long y = margin + row * (static_cast<long long>(tileHeight) + spacing);
    if (x < 0 || y < 0 || x > std::numeric_limits<int>::max() - static_cast<long long>(tileWidth) ||
        y > std::numeric_limits<int>::max() - static_cast<long long>(tileHeight))
        return {};
    return {static_cast<int>(x), static_cast<int>(y), tileWidth, tileHeight};
}

const std::string& Tileset::ImageFor(int localId) const {
    if (columns <= 0)
        if (const Tile* t = FindTile(localId); t && !t->image.empty()) return t->image;
    return image;
}
