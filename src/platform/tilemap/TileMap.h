#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/Bounds2D.h"
#include "platform/tilemap/CellBounds.h"
#include "platform/tilemap/ObjectLayer.h"
#include "platform/tilemap/TileLayer.h"
#include "platform/tilemap/Tileset.h"

/// A level's terrain read from a map saved by the Tiled editor (JSON, .tmj / .json):
/// orthogonal, finite, tile layers as arrays of ids, tilesets embedded or external.
///
/// Placement: cells are kCellSize world units wide (the map's pixels are scaled by
/// kCellSize / tile width), y points up, and the map's bottom-left corner is its object's
/// origin. World cell (cx, cy) covers [cx, cx + 1) x [cy, cy + 1) cell sizes; cy = 0 is the
/// editor's bottom row.
///
/// Solid cells are the non-empty cells of the solid layers (TileLayer::solid); the used
/// bounds are the tight box around them (around the first tile layer's cells when no layer
/// is solid). Immutable once loaded; share it through the shared_ptr.
class TileMap {
  public:
    static constexpr float kCellSize = 2.56f;

    /// What a renderer needs to draw one stored id.
    struct ResolvedTile {
        const Tileset* tileset = nullptr;
        int localId = 0;
        TileSourceRect source;
        /// The resolved image path holding the tile.
        const std::string* image = nullptr;
        bool flipHorizontally = false;
        bool flipVertically = false;
        bool flipDiagonally = false;
    };

    /// Reads a map file. On any problem logs one error line naming the file and returns
    /// nullptr (error, when given, receives the same line).
    static std::shared_ptr<const TileMap> Load(const std::string& path,
                                               std::string* error = nullptr);
    /// Load without the log line: the problem goes to error only, for a caller whose own line
    /// says what it means.
    static std::shared_ptr<const TileMap> Read(const std::string& path, std::string& error);
    /// Parses map text as if read from path (external tilesets and images resolve against it).
    static std::shared_ptr<const TileMap> LoadFromText(std::string_view text,
                                                       const std::string& path,
                                                       std::string* error = nullptr);

    const std::string& Path() const { return path_; }
    /// The editor's format version ("1.10") and its own version ("1.10.2"); "" when absent.
    const std::string& Version() const { return version_; }
    const std::string& TiledVersion() const { return tiledVersion_; }
    const std::string& RenderOrder() const { return renderOrder_; }
    const std::string& ClassName() const { return className_; }

    /// Size in cells.
    int Width() const { return width_; }
    int Height() const { return height_; }
    /// Tile size in the editor's pixels.
    int TileWidth() const { return tileWidth_; }
    int TileHeight() const { return tileHeight_; }
    /// World units per editor pixel (both axes).
    float PixelScale() const { return kCellSize / static_cast<float>(tileWidth_); }
    /// World size of one cell: kCellSize wide, the tile's aspect kept.
    Vec2 CellSize() const { return {kCellSize, tileHeight_ * PixelScale()}; }

    const TileProperties& Properties() const { return properties_; }
    const std::vector<TileLayer>& TileLayers() const { return tileLayers_; }
    const std::vector<ObjectLayer>& ObjectLayers() const { return objectLayers_; }
    const std::vector<Tileset>& Tilesets() const { return tilesets_; }
    const TileLayer* FindTileLayer(std::string_view name) const;
    const ObjectLayer* FindObjectLayer(std::string_view name) const;

    /// A world cell of some solid layer holds a tile (false outside the map).
    bool IsSolid(int cx, int cy) const;
    /// True when the tile of a solid layer at the world cell carries the bool property `name`
    /// set to true (the frozen planet's ice is "slippery").
    bool SolidTileFlag(int cx, int cy, std::string_view name) const;
    /// The used (compressed) bounds: origin cell and size in cells.
    CellBounds UsedBounds() const { return usedBounds_; }
    /// The used bounds in the map's local world units.
    Bounds2D UsedWorldBounds() const;

    /// Lower-left corner of a world cell in local world units.
    Vec2 CellOrigin(int cx, int cy) const;
    Vec2 CellCenter(int cx, int cy) const;
    /// An editor pixel position (x right, y down from the top) in local world units.
    Vec2 PixelToLocal(Vec2 pixel) const;
    /// The tileset, local id, image and source rectangle of a stored id; nullopt for an empty
    /// id or one no tileset holds.
    std::optional<ResolvedTile> Resolve(TileGid gid) const;

  private:
    friend class TileMapLoader;

    std::string path_;
    std::string version_;
    std::string tiledVersion_;
    std::string renderOrder_;
    std::string className_;
    int width_ = 0;
    int height_ = 0;
    int tileWidth_ = 1;
    int tileHeight_ = 1;
    TileProperties properties_;
    std::vector<TileLayer> tileLayers_;
    std::vector<ObjectLayer> objectLayers_;
    std::vector<Tileset> tilesets_;
    std::vector<uint8_t> solid_;
    CellBounds usedBounds_;
};
