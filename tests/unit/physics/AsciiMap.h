#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tilemap/TileMap.h"

/// Builds a one-layer map from rows of '#' (solid) and '.' (empty), top row first, the way
/// the editor stores them; the layer is named "Ground" so it is solid. 32-pixel tiles.
inline std::shared_ptr<const TileMap> AsciiMap(const std::vector<std::string>& rows) {
    int h = static_cast<int>(rows.size());
    int w = h ? static_cast<int>(rows[0].size()) : 0;
    std::ostringstream data;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) data << (r || c ? "," : "") << (rows[r][c] == '#' ? 1 : 0);
    std::ostringstream json;
    json
        << R"({"type":"map","orientation":"orthogonal","width":)" << w << R"(,"height":)" << h
        << R"(,"tilewidth":32,"tileheight":32,"tilesets":[{"firstgid":1,"name":"t","tilewidth":32,)"
        << R"("tileheight":32,"columns":1,"tilecount":1,"image":"t.png"}],"layers":[{"type":"tilelayer",)"
        << R"("name":"Ground","width":)" << w << R"(,"height":)" << h << R"(,"data":[)"
        << data.str() << "]}]}";
    return TileMap::LoadFromText(json.str(), "ascii.tmj");
}
