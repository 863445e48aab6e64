#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/Renderable.h"

class TileMap;
class Tileset;

/// Draws the visible tile layers of a level's map, bottom layer first, with the map's
/// bottom-left corner at the object's position. Only the cells in view are drawn, each snapped
/// to whole pixels so neighbouring tiles never show a seam. A tile whose tileset gives it a
/// "fillColor" (the editor's colour property) is drawn as a plain fill of that colour, which
/// the software renderer does many times faster than a scaled picture; with "pictureRows" as
/// well, only that many pixel rows from the top of its picture are drawn over the fill.
class TileMapRenderer : public Renderable {
  public:
    std::shared_ptr<const TileMap> map;

    void Draw(const RenderContext& context) override;
    void Preload(const RenderContext& context) override;

    /// "#AARRGGBB" or "#RRGGBB" as the editor writes colours; nullopt for anything else.
    static std::optional<Color> ParseColor(const std::string& text);

  private:
    struct Fill {
        std::optional<Color> color;
        /// Rows of the picture drawn over the fill; 0 draws none.
        int pictureRows = 0;
    };
    /// How a tile is filled, from its tileset's properties (read once per map).
    const Fill& FillOf(const Tileset& tileset, int localId);
    /// Draws (or, preloading, only makes the pictures of) the cells in [x0, x1] x [y0, y1].
    void Cells(const RenderContext& context, int x0, int x1, int y0, int y1, bool preload);

    std::shared_ptr<const TileMap> filled_;
    std::vector<std::vector<Fill>> fills_;
};
