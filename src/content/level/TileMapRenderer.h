#pragma once
#include <memory>

#include "platform/render/Renderable.h"

class TileMap;

/// Draws the visible tile layers of a level's map, bottom layer first, with the map's
/// bottom-left corner at the object's position. Only the cells in view are drawn, each snapped
/// to whole pixels so neighbouring tiles never show a seam.
class TileMapRenderer : public Renderable {
public:
    std::shared_ptr<const TileMap> map;

    void Draw(const RenderContext& context) override;
};
