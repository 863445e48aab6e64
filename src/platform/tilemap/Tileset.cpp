#include "platform/tilemap/Tileset.h"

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
    int col = localId % columns;
    int row = localId / columns;
    return {margin + col * (tileWidth + spacing), margin + row * (tileHeight + spacing), tileWidth,
            tileHeight};
}

const std::string& Tileset::ImageFor(int localId) const {
    if (columns <= 0)
        if (const Tile* t = FindTile(localId); t && !t->image.empty()) return t->image;
    return image;
}
