/*
 * Turns a tile map's solid cells into a few boxes and hands them out as collider shapes. The boxes
 * are computed once in SetTileMap and kept in cell units; LocalShapes scales them by the cell
 * size.
 */
#include "platform/physics/TilemapCollider2D.h"

void TilemapCollider2D::SetTileMap(std::shared_ptr<const TileMap> map) {
    map_ = std::move(map);
    rects_ = map_ ? MergeSolidCells(*map_) : std::vector<CellBounds>{};
    MarkShapeChanged();
}

void TilemapCollider2D::LocalShapes(std::vector<ColliderShape>& out) const {
    Vec2 cell = CellSize();
    for (const CellBounds& r : rects_) {
        Vec2 size{r.width * cell.x, r.height * cell.y};
        Vec2 min{r.x * cell.x, r.y * cell.y};
        // Box takes a centre: with unit cells and no offset, x 2 and width 3 give a centre x of
        // 3.5.
        out.push_back(ColliderShape::Box(Offset() + min + size * 0.5f, size));
    }
}

std::vector<CellBounds> TilemapCollider2D::MergeSolidCells(const TileMap& map) {
    std::vector<CellBounds> done;
    // Boxes still growing upwards, by index into done; each row either extends them or closes them.
    std::vector<size_t> open, next;
    for (int cy = 0; cy < map.Height(); ++cy) {
        next.clear();
        int cx = 0;
        while (cx < map.Width()) {
            if (!map.IsSolid(cx, cy)) {
                ++cx;
                continue;
            }
            int start = cx;
            while (cx < map.Width() && map.IsSolid(cx, cy)) ++cx;
            int width = cx - start;
            // done.size() stands for no match. Runs in one row have different starts, so at most
            // one open box fits.
            size_t match = done.size();
            for (size_t i : open)
                if (done[i].x == start && done[i].width == width) match = i;
            if (match < done.size()) {
                ++done[match].height;
            } else {
                match = done.size();
                done.push_back({start, cy, width, 1});
            }
            next.push_back(match);
        }
        // Boxes this row did not extend drop out here, so a gap ends them for good.
        open.swap(next);
    }
    return done;
}
