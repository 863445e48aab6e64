#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/tilemap/TileMap.h"

/// Turns the editor's JSON into a TileMap. Refuses, with one error line that names the map
/// file, anything the game does not load: text that is not JSON, JSON that is not a map,
/// orientations other than orthogonal, infinite maps, base64 or compressed layer data, maps
/// without a tile layer, tilesets that cannot be read, numbers out of range (ids, sizes),
/// group layers nested too deep, template instances and capsule objects.
class TileMapLoader {
  public:
    /// quiet: the error line goes to error only, for a caller that says more in its own line.
    static std::shared_ptr<const TileMap> Load(const std::string& path, std::string* error,
                                               bool quiet = false);
    static std::shared_ptr<const TileMap> LoadFromText(std::string_view text,
                                                       const std::string& path, std::string* error,
                                                       bool quiet = false);

  private:
    explicit TileMapLoader(std::string path);
    std::shared_ptr<const TileMap> Finish(std::shared_ptr<TileMap> map, std::string* error);
    bool Fail(const std::string& reason);
    /// The field as a whole number in [low, INT_MAX]; fallback when absent or not a number.
    /// Anything else (a fraction, or out of range) fails, naming owner and key.
    int Int(const nlohmann::json& j, const char* key, int fallback, const std::string& owner,
            long long low = 0);

    bool ParseMap(const nlohmann::json& root, TileMap& map);
    bool ParseLayers(const nlohmann::json& layers, TileMap& map, bool parentVisible, int depth);
    bool ParseTileLayer(const nlohmann::json& layer, TileMap& map, bool visible);
    bool ParseObjectLayer(const nlohmann::json& layer, TileMap& map, bool visible);
    bool ParseTilesets(const nlohmann::json& tilesets, TileMap& map);
    bool ParseTileset(const nlohmann::json& json, const std::filesystem::path& dir, Tileset& out);
    static void ParseProperties(const nlohmann::json& owner, TileProperties& out);
    static void BuildSolidCells(TileMap& map);

    std::string path_;
    std::filesystem::path dir_;
    std::string error_;
    bool quiet_ = false;
};
