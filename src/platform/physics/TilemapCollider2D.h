#pragma once
#include <memory>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/tilemap/CellBounds.h"
#include "platform/tilemap/TileMap.h"

/// The collider of a tile map's solid cells. The cells are merged into as few boxes as the
/// rows allow (maximal runs per row, stacked while the runs match), so a flat floor is one
/// box and bodies slide along it without catching on cell seams. The map is placed with its
/// bottom-left corner at the object's position (plus the offset); fast triggers test the
/// cells themselves and assume the object is neither rotated nor scaled.
class TilemapCollider2D : public Collider2D {
  public:
    /// Uses the map's solid cells (rebuilt before the next step or query). nullptr clears.
    void SetTileMap(std::shared_ptr<const TileMap> map);
    const std::shared_ptr<const TileMap>& Map() const { return map_; }
    /// The merged boxes, in world cell coordinates.
    const std::vector<CellBounds>& Rectangles() const { return rects_; }

    int Columns() const { return map_ ? map_->Width() : 0; }
    int Rows() const { return map_ ? map_->Height() : 0; }
    Vec2 CellSize() const {
        return map_ ? map_->CellSize() : Vec2{TileMap::kCellSize, TileMap::kCellSize};
    }
    bool IsSolidCell(int cx, int cy) const { return map_ && map_->IsSolid(cx, cy); }
    /// World position of cell (0, 0)'s lower-left corner.
    Vec2 GridOrigin() const { return GetTransform().Position() + Offset(); }

    /// One box per merged rectangle.
    void LocalShapes(std::vector<ColliderShape>& out) const override;
    /// Always this collider.
    TilemapCollider2D* AsTilemap() override { return this; }

    /// Merges the solid cells of a map into boxes (exposed for tests and tools).
    static std::vector<CellBounds> MergeSolidCells(const TileMap& map);

  private:
    std::shared_ptr<const TileMap> map_;
    std::vector<CellBounds> rects_;
};
