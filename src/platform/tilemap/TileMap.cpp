/*
 * Answers questions about a loaded map: layers by name, solidity, cell and pixel positions, and
 * the tile behind a stored id. Loading itself is handed to TileMapLoader, which fills the private
 * fields. IsSolid and the used bounds read results the loader worked out once, so they do not scan
 * layers. SolidTileFlag starts from that solid grid, then goes back to the solid layers and
 * through Resolve to reach the tile's properties.
 */
#include "platform/tilemap/TileMap.h"

#include "platform/tilemap/TileMapLoader.h"

std::shared_ptr<const TileMap> TileMap::Load(const std::string& path, std::string* error) {
    return TileMapLoader::Load(path, error);
}

std::shared_ptr<const TileMap> TileMap::Read(const std::string& path, std::string& error) {
    return TileMapLoader::Load(path, &error, true);
}

std::shared_ptr<const TileMap> TileMap::LoadFromText(std::string_view text, const std::string& path,
                                                     std::string* error) {
    return TileMapLoader::LoadFromText(text, path, error);
}

const TileLayer* TileMap::FindTileLayer(std::string_view name) const {
    for (const TileLayer& l : tileLayers_)
        if (l.name == name) return &l;
    return nullptr;
}

const ObjectLayer* TileMap::FindObjectLayer(std::string_view name) const {
    for (const ObjectLayer& l : objectLayers_)
        if (l.name == name) return &l;
    return nullptr;
}

bool TileMap::IsSolid(int cx, int cy) const {
    if (cx < 0 || cy < 0 || cx >= width_ || cy >= height_) return false;
    // The grid is row-major from the bottom row; without the range check above, cx == width_ would
    // read the next row's first cell.
    return solid_[static_cast<size_t>(cy) * width_ + cx] != 0;
}

bool TileMap::SolidTileFlag(int cx, int cy, std::string_view name) const {
    if (!IsSolid(cx, cy)) return false;
    for (const TileLayer& layer : tileLayers_) {
        if (!layer.solid) continue;
        // Solid layers can overlap, so a tile without the flag, or one no tileset holds, does not
        // end the search.
        auto tile = Resolve(layer.AtCell(cx, cy));
        if (!tile) continue;
        const Tileset::Tile* data = tile->tileset->FindTile(tile->localId);
        if (data && data->properties.GetBool(name, false)) return true;
    }
    return false;
}

Bounds2D TileMap::UsedWorldBounds() const {
    Vec2 cell = CellSize();
    Vec2 min{usedBounds_.x * cell.x, usedBounds_.y * cell.y};
    return {min, min + Vec2{usedBounds_.width * cell.x, usedBounds_.height * cell.y}};
}

Vec2 TileMap::CellOrigin(int cx, int cy) const {
    Vec2 cell = CellSize();
    return {cx * cell.x, cy * cell.y};
}

Vec2 TileMap::CellCenter(int cx, int cy) const {
    return CellOrigin(cx, cy) + CellSize() * 0.5f;
}

Vec2 TileMap::PixelToLocal(Vec2 pixel) const {
    float s = PixelScale();
    // With 16-pixel tiles the scale is 0.16: on a map 10 cells high, pixel (32, 144) gives (5.12,
    // (160 - 144) * 0.16 = 2.56).
    return {pixel.x * s, (static_cast<float>(height_ * tileHeight_) - pixel.y) * s};
}

std::optional<TileMap::ResolvedTile> TileMap::Resolve(TileGid gid) const {
    uint32_t id = gid.Id();
    if (id == 0) return std::nullopt;
    // Tilesets are kept in firstGid order: the last one starting at or below the id holds it.
    const Tileset* owner = nullptr;
    for (const Tileset& t : tilesets_)
        if (static_cast<uint32_t>(t.firstGid) <= id) owner = &t;
    if (!owner) return std::nullopt;
    // With firstGids 1 and 101, id 105 belongs to the second tileset as local id 4.
    int local = static_cast<int>(id - static_cast<uint32_t>(owner->firstGid));
    if (!owner->HasTile(local)) return std::nullopt;
    ResolvedTile r;
    r.tileset = owner;
    r.localId = local;
    r.source = owner->SourceRect(local);
    r.image = &owner->ImageFor(local);
    r.flipHorizontally = gid.FlippedHorizontally();
    r.flipVertically = gid.FlippedVertically();
    r.flipDiagonally = gid.FlippedDiagonally();
    return r;
}
