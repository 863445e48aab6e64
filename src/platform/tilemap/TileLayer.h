#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/tilemap/CellBounds.h"
#include "platform/tilemap/TileGid.h"
#include "platform/tilemap/TileProperties.h"

/// One tile layer of a map: width x height cells stored as the editor writes them, row 0 at
/// the top. World cell coordinates (y up) are (column, height - 1 - row).
class TileLayer {
  public:
    int id = 0;
    std::string name;
    /// The layer's "class" (editor 1.9 and later), else "".
    std::string className;
    int width = 0;
    int height = 0;
    bool visible = true;
    float opacity = 1.0f;
    /// The layer collides: its "solid" bool property when set, else true for a layer named
    /// "Ground".
    bool solid = false;
    /// Drawing offset in the editor's pixels (x right, y down).
    Vec2 offset;
    TileProperties properties;
    /// Raw global ids with flip flags, row-major from the top row.
    std::vector<uint32_t> data;

    /// The stored id at a column and row (flags included); an empty id outside the layer.
    TileGid At(int column, int row) const {
        if (column < 0 || row < 0 || column >= width || row >= height) return {};
        return {data[static_cast<size_t>(row) * width + column]};
    }
    /// The stored id at a world cell (x right, y up from the bottom row).
    TileGid AtCell(int cx, int cy) const { return At(cx, height - 1 - cy); }
    /// The tight box of non-empty cells in world cell coordinates (empty for an empty layer).
    CellBounds UsedBounds() const;
};
