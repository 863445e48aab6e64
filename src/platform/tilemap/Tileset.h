#pragma once
#include <string>
#include <vector>

#include "platform/tilemap/TileProperties.h"

/// A rectangle of pixels in a tileset image (top-left origin, y down, as images are stored).
struct TileSourceRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    constexpr bool operator==(const TileSourceRect&) const = default;
};

/// One tileset of a map, embedded or read from its external file. Local tile ids run from 0;
/// the map's global ids from firstGid.
class Tileset {
  public:
    /// Per-tile data the editor stores (type/class, properties, the image of an image
    /// collection tileset).
    struct Tile {
        int id = 0;
        std::string type;
        /// Resolved image path (image collection tilesets), else "".
        std::string image;
        int imageWidth = 0;
        int imageHeight = 0;
        TileProperties properties;
    };

    std::string name;
    /// The tileset's "class" ("type" before the editor renamed it).
    std::string className;
    int firstGid = 1;
    int tileWidth = 0;
    int tileHeight = 0;
    /// Tiles per image row; 0 for an image collection.
    int columns = 0;
    int tileCount = 0;
    int margin = 0;
    int spacing = 0;
    /// The image path resolved against the file that names it (map or tileset); it need not
    /// exist for the map to load.
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    /// The external tileset file, resolved against the map; "" when embedded.
    std::string source;
    TileProperties properties;
    std::vector<Tile> tiles;

    /// True when the local id lies in this tileset.
    bool HasTile(int localId) const {
        return localId >= 0 && (tileCount <= 0 || localId < tileCount);
    }
    /// Per-tile data, or nullptr when the editor stored none for that tile.
    const Tile* FindTile(int localId) const;
    /// Where the tile is in its image: the grid cell for an image-strip tileset, the whole
    /// image of that tile for an image collection.
    TileSourceRect SourceRect(int localId) const;
    /// The image that holds the tile.
    const std::string& ImageFor(int localId) const;
};
