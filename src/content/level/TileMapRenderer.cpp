/*
 * Draws a range of a map's cells as colour fills and sprites at whole-pixel places. Draw and
 * Preload both go through Cells, the first with the cells under the view and the second with the
 * whole map, so pictures are prepared with the same rounding that drawing uses. For each tile
 * Cells asks FillOf whether a plain colour replaces all or part of the picture. FillOf reads the
 * answers from the tileset properties once and keeps them until `map` points to another map. Cells
 * and FillOf need a map, which their callers check.
 */
#include "content/level/TileMapRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/tilemap/TileMap.h"

// Nine characters carry alpha in the top byte; seven have none and are opaque. "#80FF0000" becomes
// 0x80FF0000, giving alpha 128/255 (about 0.5), red 1, green 0 and blue 0.
std::optional<Color> TileMapRenderer::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str() + 1, &end, 16);
    // strtoul stops at the first character it can't read, so stopping before the terminator means
    // the text is no colour.
    if (!end || *end != '\0') return std::nullopt;
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xFF) / 255.0f; };
    const float a = text.size() == 9 ? channel(24) : 1.0f;
    return Color{channel(16), channel(8), channel(0), a};
}

const TileMapRenderer::Fill& TileMapRenderer::FillOf(const Tileset& tileset, int localId) {
    static const Fill none;
    // Maps are compared by pointer, so properties changed inside the same map are not read again.
    // Holding `filled_` as a shared pointer keeps the old map alive, so a new one can't turn up at
    // its address and pass for it.
    if (filled_ != map) {
        filled_ = map;
        fills_.clear();
        for (const Tileset& t : map->Tilesets()) {
            // Rows are indexed by local id. Tiles with no entry in the tileset keep a default
            // Fill, without a colour, and are drawn as full pictures.
            std::vector<Fill> row(static_cast<size_t>(std::max(t.tileCount, 0)));
            for (const Tileset::Tile& tile : t.tiles) {
                if (tile.id < 0 || tile.id >= static_cast<int>(row.size())) continue;
                Fill& f = row[static_cast<size_t>(tile.id)];
                f.color = ParseColor(tile.properties.GetString("fillColor", ""));
                f.pictureRows =
                    std::clamp(tile.properties.GetInt("pictureRows", 0), 0, t.tileHeight);
            }
            fills_.push_back(std::move(row));
        }
    }
    // The index is the distance from the first tileset, so `tileset` must be an element of the
    // map's own list, not a copy.
    const size_t index = static_cast<size_t>(&tileset - map->Tilesets().data());
    if (index >= fills_.size() || localId < 0 || localId >= static_cast<int>(fills_[index].size()))
        return none;
    return fills_[index][static_cast<size_t>(localId)];
}

void TileMapRenderer::Draw(const RenderContext& ctx) {
    if (!map) return;
    const Vec2 origin = GetTransform().Position();
    const Vec2 cell = map->CellSize();
    // The cells under the view, one extra on each side for the snapping.
    const int x0 = std::max(0, static_cast<int>(std::floor((ctx.view.x - origin.x) / cell.x)) - 1);
    const int x1 =
        std::min(map->Width() - 1,
                 static_cast<int>(std::ceil((ctx.view.x + ctx.view.w - origin.x) / cell.x)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((ctx.view.y - origin.y) / cell.y)) - 1);
    const int y1 =
        std::min(map->Height() - 1,
                 static_cast<int>(std::ceil((ctx.view.y + ctx.view.h - origin.y) / cell.y)) + 1);
    Cells(ctx, x0, x1, y0, y1, false);
}

void TileMapRenderer::Preload(const RenderContext& ctx) {
    // Every cell, so each tile picture is made at the sizes snapping gives it at this zoom.
    if (map) Cells(ctx, 0, map->Width() - 1, 0, map->Height() - 1, true);
}

void TileMapRenderer::Cells(const RenderContext& ctx, int x0, int x1, int y0, int y1,
                            bool preload) {
    if (x0 > x1 || y0 > y1) return;
    const Vec2 origin = GetTransform().Position();
    const Vec2 cell = map->CellSize();
    for (const TileLayer& layer : map->TileLayers()) {
        if (!layer.visible || layer.opacity <= 0.0f) continue;
        for (int cy = y0; cy <= y1; ++cy) {
            for (int cx = x0; cx <= x1; ++cx) {
                auto tile = map->Resolve(layer.AtCell(cx, cy));
                if (!tile || !tile->image) continue;
                // Map rows count upwards, so a cell's top edge on the screen comes from row cy + 1
                // and its bottom edge from cy.
                const Vec2 topLeft =
                    ctx.camera.WorldToScreen(origin + Vec2{cx * cell.x, (cy + 1) * cell.y});
                const Vec2 bottomRight =
                    ctx.camera.WorldToScreen(origin + Vec2{(cx + 1) * cell.x, cy * cell.y});
                // The edges are rounded and the size taken from them, so neighbours share an edge.
                // Cells 10.4 pixels wide have edges at 0, 10.4, 20.8 and 31.2, which become 0, 10,
                // 21 and 31: widths of 10, 11 and 10 with no gap.
                const float left = std::round(topLeft.x), top = std::round(topLeft.y);
                const Rect dst{left, top, std::round(bottomRight.x) - left,
                               std::round(bottomRight.y) - top};
                TileSourceRect source = tile->source;
                Rect area = dst;
                const Fill& fill = FillOf(*tile->tileset, tile->localId);
                if (fill.color) {
                    Color c = *fill.color;
                    c.a *= layer.opacity;
                    if (!preload) ctx.renderer.FillRect(dst, c);
                    // A vertically flipped tile stops at its fill, because the strip below is laid
                    // out from the cell's top edge.
                    if (fill.pictureRows <= 0 || tile->flipVertically) continue;
                    // Only the top of the picture differs from the fill.
                    const float part =
                        static_cast<float>(fill.pictureRows) / std::max(1, source.height);
                    // Destination and source shrink by the same share, so the strip keeps its
                    // scale: 4 of 16 rows in a cell 48 pixels high cover its top 12 pixels.
                    area.h = std::round(dst.h * part);
                    source.height = fill.pictureRows;
                }
                const Tileset& set = *tile->tileset;
                const float iw = static_cast<float>(std::max(1, set.imageWidth));
                const float ih = static_cast<float>(std::max(1, set.imageHeight));
                SpriteDraw d;
                d.texture = *tile->image;
                d.dst = area;
                d.uv = {source.x / iw, source.y / ih, source.width / iw, source.height / ih};
                d.flipX = tile->flipHorizontally;
                d.flipY = tile->flipVertically;
                d.color = {1.0f, 1.0f, 1.0f, layer.opacity};
                if (preload)
                    ctx.renderer.PreloadSprite(d);
                else
                    ctx.renderer.DrawSprite(d);
            }
        }
    }
}
