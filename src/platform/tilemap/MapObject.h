#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/Bounds2D.h"
#include "platform/tilemap/TileProperties.h"

/// One object of an object layer (spawn points, areas), in the map's local world units (y up,
/// the map's bottom-left corner at the origin).
struct MapObject {
    enum class Shape { Rectangle, Point, Ellipse, Polygon, Polyline, Tile, Text };

    int id = 0;
    std::string name;
    /// "type" in older files, "class" in newer ones.
    std::string type;
    Shape shape = Shape::Rectangle;
    /// The editor's anchor: top-left corner of a rectangle or ellipse, bottom-left of a tile
    /// object, the point itself.
    Vec2 position;
    Vec2 size;
    /// The area covered when not rotated (zero size for points).
    Bounds2D area;
    /// Degrees counter-clockwise (the editor's clockwise angle negated).
    float rotation = 0.0f;
    bool visible = true;
    /// Tile objects only, flags included.
    uint32_t gid = 0;
    /// Polygon / polyline vertices relative to position.
    std::vector<Vec2> points;
    TileProperties properties;

    Vec2 Center() const { return area.Center(); }
};
