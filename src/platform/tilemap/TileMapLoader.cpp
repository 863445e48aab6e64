/*
 * Turns map JSON into a TileMap, or into one error line. Load reads the file and passes its text
 * to LoadFromText, where ParseMap checks the header, reads tilesets and then layers, and finally
 * derives the solid grid and used bounds. The parse steps share error_: Fail records the first
 * problem there, and Finish decides from it whether the caller gets the map or nullptr. Number
 * reading through Int can fail without stopping its caller, so the parse methods test error_ after
 * their Int calls.
 */
#include "platform/tilemap/TileMapLoader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/engine/Log.h"
#include "platform/store/DataFile.h"

using nlohmann::json;

namespace {
// Group layers may hold groups; deeper than this is no map an editor writes, and each level
// costs a stack frame.
constexpr int kMaxGroupDepth = 64;

/// A number as a whole number in [low, high]; nullopt when it is not whole or out of range
/// (a float is compared before it is converted, so no conversion overflows).
std::optional<long long> WholeIn(const json& v, long long low, long long high) {
    // Unsigned comes first because the library also reports unsigned values as integers, and one
    // above the signed range would turn negative if read as long long.
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(high)) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (v.is_number_integer()) {
        auto i = v.get<long long>();
        if (i < low || i > high) return std::nullopt;
        return i;
    }
    if (!v.is_number_float()) return std::nullopt;
    double d = v.get<double>();
    // The range test is negated so that NaN fails it too. 16.0 passes and becomes 16, while 16.5
    // differs from its floor and is refused.
    if (!(d >= static_cast<double>(low) && d <= static_cast<double>(high)) || d != std::floor(d))
        return std::nullopt;
    return static_cast<long long>(d);
}

// A missing key and a value of the wrong type both give the fallback, without an error. When j is
// not an object, find returns end(), so that gives the fallback as well. BoolOr and StringOr work
// the same way.
double NumberOr(const json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

bool BoolOr(const json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string StringOr(const json& j, const char* key, const std::string& fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Versions are numbers in older files (1.2) and strings in newer ones ("1.10").
std::string VersionText(const json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // dump() writes the number as JSON text, so 1.2 becomes "1.2".
    return it->is_number() ? it->dump() : std::string{};
}

// The editor wrote "type" before 1.9 and "class" after.
std::string ClassOf(const json& j) {
    std::string c = StringOr(j, "class");
    // An empty "class" counts as absent, so "type" is still consulted.
    return c.empty() ? StringOr(j, "type") : c;
}

std::string Resolve(const std::filesystem::path& dir, const std::string& relative) {
    // An empty name stays empty; joined to dir it would yield the directory and look like an image
    // path.
    if (relative.empty()) return {};
    // The ".." parts are folded by text alone, without touching the disk: "maps/a" with
    // "../tiles/t.png" gives "maps/tiles/t.png".
    return (dir / relative).lexically_normal().generic_string();
}

bool ReadFile(const std::string& path, std::string& out) {
    return DataFile::Read(path, out);
}
}  // namespace

// dir_ is built from the member path_, as the parameter has been moved from by then. This relies
// on path_ being declared before dir_.
TileMapLoader::TileMapLoader(std::string path)
    : path_(std::move(path)), dir_(std::filesystem::path(path_).parent_path()) {}

// A missing key or a non-number gives the fallback silently, but a number that is fractional or
// out of range records an error and still returns the fallback. The result alone does not show the
// failure, so callers must check error_ before relying on it. The owner text only names the
// culprit in the message.
int TileMapLoader::Int(const json& j, const char* key, int fallback, const std::string& owner,
                       long long low) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    std::optional<long long> v = WholeIn(*it, low, std::numeric_limits<int>::max());
    if (!v) {
        Fail(owner + " has \"" + key + "\": " + it->dump() + ", not a whole number from " +
             std::to_string(low) + " to " + std::to_string(std::numeric_limits<int>::max()));
        return fallback;
    }
    return static_cast<int>(*v);
}

// Only the first reason is kept, so follow-on failures cannot hide the cause. It returns false so
// that a parse step can write "return Fail(...)".
bool TileMapLoader::Fail(const std::string& reason) {
    if (error_.empty()) error_ = "Cannot load tile map \"" + path_ + "\": " + reason;
    return false;
}

// The one place where a failure leaves the loader. A recorded error drops the map, however much of
// it was filled, and goes to the log unless quiet and to the caller's string if there is one. On
// success the caller's string is left untouched.
std::shared_ptr<const TileMap> TileMapLoader::Finish(std::shared_ptr<TileMap> map,
                                                     std::string* error) {
    if (error_.empty()) return map;
    if (!quiet_) Log::Error(error_);
    if (error) *error = error_;
    return nullptr;
}

std::shared_ptr<const TileMap> TileMapLoader::Load(const std::string& path, std::string* error,
                                                   bool quiet) {
    // This loader only reports an unreadable file; LoadFromText makes its own for the parsing.
    TileMapLoader loader(path);
    loader.quiet_ = quiet;
    std::string text;
    if (!ReadFile(path, text)) {
        loader.Fail("the file cannot be read");
        return loader.Finish(nullptr, error);
    }
    return LoadFromText(text, path, error, quiet);
}

std::shared_ptr<const TileMap> TileMapLoader::LoadFromText(std::string_view text,
                                                           const std::string& path,
                                                           std::string* error, bool quiet) {
    TileMapLoader loader(path);
    loader.quiet_ = quiet;
    // The last argument turns exceptions off, so bad text comes back as a discarded value, tested
    // below.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    auto map = std::make_shared<TileMap>();
    if (root.is_discarded())
        loader.Fail("not valid JSON");
    else
        loader.ParseMap(root, *map);
    return loader.Finish(std::move(map), error);
}

bool TileMapLoader::ParseMap(const json& root, TileMap& map) {
    // A missing "type" is accepted as a map, but a different one is not. contains() must come
    // before root["layers"], because indexing a const object by a missing key is undefined.
    if (!root.is_object() || StringOr(root, "type", "map") != "map" || !root.contains("layers") ||
        !root["layers"].is_array())
        return Fail("not a map (expected an object with \"type\": \"map\" and \"layers\")");
    map.path_ = path_;
    // Sizes are read and checked before anything else is parsed: PixelScale divides by the tile
    // width, object positions need the map height, and tile layers are compared with the map's
    // size.
    map.width_ = Int(root, "width", 0, "the map");
    map.height_ = Int(root, "height", 0, "the map");
    map.tileWidth_ = Int(root, "tilewidth", 0, "the map");
    map.tileHeight_ = Int(root, "tileheight", 0, "the map");
    if (!error_.empty()) return false;
    if (map.width_ <= 0 || map.height_ <= 0 || map.tileWidth_ <= 0 || map.tileHeight_ <= 0)
        return Fail("not a map (width, height, tilewidth and tileheight must be positive)");
    std::string orientation = StringOr(root, "orientation", "orthogonal");
    if (orientation != "orthogonal")
        return Fail("orientation \"" + orientation + "\" is not supported (only orthogonal maps)");
    if (BoolOr(root, "infinite", false))
        return Fail("infinite maps are not supported (turn off Infinite in the map properties)");
    map.version_ = VersionText(root, "version");
    map.tiledVersion_ = VersionText(root, "tiledversion");
    map.renderOrder_ = StringOr(root, "renderorder", "right-down");
    map.className_ = StringOr(root, "class");
    ParseProperties(root, map.properties_);
    // A map without tilesets still loads. Tile ids in the layers are not compared with the
    // tilesets; TileMap::Resolve returns nullopt for an id that none holds.
    if (root.contains("tilesets") && !ParseTilesets(root["tilesets"], map)) return false;
    if (!ParseLayers(root["layers"], map, true, 0)) return false;
    // BuildSolidCells takes the front tile layer when none is solid, so the list must not be empty
    // there.
    if (map.tileLayers_.empty()) return Fail("the map has no tile layer");
    BuildSolidCells(map);
    return true;
}

// Flattens the layer tree: layers inside groups land in the same two lists of the map as top-level
// ones, in the order they are met. The top level is depth 0, so groups may nest 64 deep and a 65th
// with a layer list fails.
bool TileMapLoader::ParseLayers(const json& layers, TileMap& map, bool parentVisible, int depth) {
    if (depth > kMaxGroupDepth)
        return Fail("group layers are nested more than " + std::to_string(kMaxGroupDepth) +
                    " deep");
    for (const json& l : layers) {
        if (!l.is_object()) return Fail("a layer is not an object");
        std::string type = StringOr(l, "type");
        // Hiding a group hides all it holds, whatever the inner layers say themselves.
        bool visible = parentVisible && BoolOr(l, "visible", true);
        if (type == "tilelayer") {
            if (!ParseTileLayer(l, map, visible)) return false;
        } else if (type == "objectgroup") {
            if (!ParseObjectLayer(l, map, visible)) return false;
        } else if (type == "group") {
            // The id is thrown away; the call is there so that a malformed one fails the load as
            // it does for other layers.
            Int(l, "id", 0, "group layer \"" + StringOr(l, "name") + "\"");
            if (!error_.empty()) return false;
            if (l.contains("layers") && l["layers"].is_array() &&
                !ParseLayers(l["layers"], map, visible, depth + 1))
                return false;
        }
        // Image layers are backgrounds for the editor only; the game builds its own.
    }
    return true;
}

bool TileMapLoader::ParseTileLayer(const json& l, TileMap& map, bool visible) {
    TileLayer layer;
    layer.name = StringOr(l, "name");
    std::string quoted = "layer \"" + layer.name + "\"";
    layer.id = Int(l, "id", 0, quoted);
    if (!error_.empty()) return false;
    // A plain array of ids needs no "encoding" key, so a missing one means csv.
    std::string encoding = StringOr(l, "encoding", "csv");
    std::string compression = StringOr(l, "compression");
    if (!compression.empty())
        return Fail(quoted + " is " + compression + " compressed; save tile layers as CSV");
    if (encoding != "csv")
        return Fail(quoted + " is " + encoding + " encoded; save tile layers as CSV");
    if (l.contains("chunks")) return Fail(quoted + " is stored in chunks (an infinite map)");
    auto data = l.find("data");
    if (data == l.end() || !data->is_array()) return Fail(quoted + " has no array of tile ids");
    // Layers that leave out their size take the map's, so only a stated, different size is
    // refused. BuildSolidCells walks every solid layer with the map's width and height and depends
    // on this match.
    layer.width = Int(l, "width", map.width_, quoted);
    layer.height = Int(l, "height", map.height_, quoted);
    if (!error_.empty()) return false;
    if (layer.width != map.width_ || layer.height != map.height_)
        return Fail(quoted + " is not the size of the map");
    // Widening to size_t before multiplying keeps a large width times height from overflowing int.
    // The count must match exactly, since TileLayer::At checks column and row but not the length
    // of data.
    size_t expected = static_cast<size_t>(layer.width) * layer.height;
    if (data->size() != expected)
        return Fail(quoted + " holds " + std::to_string(data->size()) + " tile ids, expected " +
                    std::to_string(expected));
    layer.data.reserve(expected);
    // Ids go up to 4294967295, beyond what Int can return, so WholeIn is called directly. Floats
    // are refused even when whole: 5.0 fails here although Int would take it.
    for (const json& v : *data) {
        // Stored ids are 32 bits: the tile in the low bits, the flip flags on top.
        std::optional<long long> id = v.is_number_float()
                                          ? std::nullopt
                                          : WholeIn(v, 0, std::numeric_limits<uint32_t>::max());
        if (!id)
            return Fail(quoted + " holds a tile id that is not a whole number from 0 to " +
                        std::to_string(std::numeric_limits<uint32_t>::max()));
        layer.data.push_back(static_cast<uint32_t>(*id));
    }
    layer.className = StringOr(l, "class");
    layer.visible = visible;
    layer.opacity = static_cast<float>(NumberOr(l, "opacity", 1.0));
    layer.offset = {static_cast<float>(NumberOr(l, "offsetx", 0.0)),
                    static_cast<float>(NumberOr(l, "offsety", 0.0))};
    ParseProperties(l, layer.properties);
    // A "solid" property of type bool decides either way, so false switches off collision even for
    // "Ground". With any other type the property is ignored and the name decides.
    layer.solid = layer.properties.TypeOf("solid") == "bool"
                      ? layer.properties.GetBool("solid", false)
                      : layer.name == "Ground";
    // File order matters: FindTileLayer returns the first match, and the first layer supplies the
    // used bounds when none is solid.
    map.tileLayers_.push_back(std::move(layer));
    return true;
}

bool TileMapLoader::ParseObjectLayer(const json& l, TileMap& map, bool visible) {
    ObjectLayer layer;
    layer.name = StringOr(l, "name");
    const std::string quoted = "object layer \"" + layer.name + "\"";
    layer.id = Int(l, "id", 0, quoted);
    if (!error_.empty()) return false;
    layer.className = StringOr(l, "class");
    layer.visible = visible;
    ParseProperties(l, layer.properties);
    const float s = map.PixelScale();
    auto objects = l.find("objects");
    if (objects != l.end() && objects->is_array()) {
        for (const json& o : *objects) {
            // A malformed entry is skipped, while the problems found inside a proper object below
            // fail the whole map.
            if (!o.is_object()) continue;
            MapObject obj;
            obj.name = StringOr(o, "name");
            const std::string object = quoted + ": object \"" + obj.name + "\"";
            obj.id = Int(o, "id", 0, object);
            if (!error_.empty()) return false;
            // Both need more than this loader reads; refused rather than half read.
            if (o.contains("template"))
                return Fail(object + " is an instance of a template (\"" + StringOr(o, "template") +
                            "\"), which the game does not read; detach it in the editor");
            if (BoolOr(o, "capsule", false))
                return Fail(object +
                            " is a capsule, which the game does not read; use a rectangle or an "
                            "ellipse");
            obj.type = ClassOf(o);
            obj.visible = BoolOr(o, "visible", true);
            obj.rotation = -static_cast<float>(NumberOr(o, "rotation", 0.0));
            if (auto gid = o.find("gid"); gid != o.end()) {
                // The flip flags sit in the top bits, so a gid may exceed the int range and cannot
                // go through Int. A value that is not a number is refused as well.
                std::optional<long long> v = WholeIn(*gid, 0, std::numeric_limits<uint32_t>::max());
                if (!v) return Fail(object + " has a \"gid\" that is not a stored tile id");
                obj.gid = static_cast<uint32_t>(*v);
            }
            Vec2 px{static_cast<float>(NumberOr(o, "x", 0.0)),
                    static_cast<float>(NumberOr(o, "y", 0.0))};
            // A position is flipped against the map height, whereas a size is only scaled. With
            // 16-pixel tiles on a map 10 cells high, pixel (32, 144) becomes (5.12, 2.56). A 16 x
            // 16 rectangle there covers y from 0 to 2.56, and a tile object covers 2.56 to 5.12.
            obj.position = map.PixelToLocal(px);
            obj.size = Vec2{static_cast<float>(NumberOr(o, "width", 0.0)),
                            static_cast<float>(NumberOr(o, "height", 0.0))} *
                       s;
            // The first mark that matches wins, and the gid is asked last. An object with none of
            // them keeps the default, Rectangle.
            if (BoolOr(o, "point", false))
                obj.shape = MapObject::Shape::Point;
            else if (BoolOr(o, "ellipse", false))
                obj.shape = MapObject::Shape::Ellipse;
            else if (o.contains("polygon"))
                obj.shape = MapObject::Shape::Polygon;
            else if (o.contains("polyline"))
                obj.shape = MapObject::Shape::Polyline;
            else if (o.contains("text"))
                obj.shape = MapObject::Shape::Text;
            else if (obj.gid != 0)
                obj.shape = MapObject::Shape::Tile;
            // Tile objects hang from their bottom-left corner, everything else from the top-left.
            if (obj.shape == MapObject::Shape::Tile)
                obj.area = {obj.position, obj.position + obj.size};
            else
                obj.area = {{obj.position.x, obj.position.y - obj.size.y},
                            {obj.position.x + obj.size.x, obj.position.y}};
            // Shapes other than the two lists also look for "polyline", find none and keep points
            // empty. Vertices are offsets from the position, so y is negated without the map
            // height: (16, 32) at scale 0.16 becomes (2.56, -5.12).
            const char* list = obj.shape == MapObject::Shape::Polygon ? "polygon" : "polyline";
            if (auto pts = o.find(list); pts != o.end() && pts->is_array())
                for (const json& p : *pts)
                    obj.points.push_back({static_cast<float>(NumberOr(p, "x", 0.0)) * s,
                                          -static_cast<float>(NumberOr(p, "y", 0.0)) * s});
            ParseProperties(o, obj.properties);
            layer.objects.push_back(std::move(obj));
        }
    }
    map.objectLayers_.push_back(std::move(layer));
    return true;
}

bool TileMapLoader::ParseTilesets(const json& tilesets, TileMap& map) {
    if (!tilesets.is_array()) return Fail("\"tilesets\" is not a list");
    for (const json& t : tilesets) {
        if (!t.is_object()) return Fail("a tileset entry is not an object");
        // The first id comes from the map's entry even for an external tileset, because it is the
        // map that assigns id ranges.
        int firstGid = Int(t, "firstgid", 0, "a tileset");
        if (!error_.empty()) return false;
        if (firstGid <= 0) return Fail("a tileset has no firstgid");
        Tileset ts;
        std::string source = StringOr(t, "source");
        // Without a "source" the entry holds the tileset itself, and its images resolve against
        // the map's directory.
        if (source.empty()) {
            if (!ParseTileset(t, dir_, ts)) return false;
        } else {
            ts.source = Resolve(dir_, source);
            std::string text;
            if (!ReadFile(ts.source, text))
                return Fail("tileset \"" + source + "\" cannot be read");
            json ext = json::parse(text, nullptr, false);
            if (ext.is_discarded() || !ext.is_object())
                return Fail("tileset \"" + source +
                            "\" is not a JSON tileset (export it as .tsj / .json)");
            if (StringOr(ext, "type", "tileset") != "tileset")
                return Fail("\"" + source + "\" is not a tileset");
            // Images of an external tileset are relative to the tileset's own file. A map in
            // "maps" with source "../tiles/a.json" reads "tiles/a.json", and its image "a.png"
            // becomes "tiles/a.png".
            if (!ParseTileset(ext, std::filesystem::path(ts.source).parent_path(), ts))
                return false;
        }
        ts.firstGid = firstGid;
        map.tilesets_.push_back(std::move(ts));
    }
    // TileMap::Resolve takes the last tileset starting at or below an id and so needs ascending
    // order. The stable sort keeps file order for equal first ids, which lets the later entry win
    // there.
    std::stable_sort(map.tilesets_.begin(), map.tilesets_.end(),
                     [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
    return true;
}

// Fills everything but source and firstGid, which the caller sets. Image paths resolve against
// dir, which is the map's or the external tileset's directory.
bool TileMapLoader::ParseTileset(const json& j, const std::filesystem::path& dir, Tileset& out) {
    out.name = StringOr(j, "name");
    out.className = StringOr(j, "class");
    const std::string quoted = "tileset \"" + out.name + "\"";
    out.tileWidth = Int(j, "tilewidth", 0, quoted);
    out.tileHeight = Int(j, "tileheight", 0, quoted);
    if (!error_.empty()) return false;
    if (out.tileWidth <= 0 || out.tileHeight <= 0)
        return Fail("tileset \"" + out.name + "\" has no tile size");
    out.columns = Int(j, "columns", 0, quoted);
    out.tileCount = Int(j, "tilecount", 0, quoted);
    out.margin = Int(j, "margin", 0, quoted);
    out.spacing = Int(j, "spacing", 0, quoted);
    // Stays empty when the tileset has no common image; single tiles may name their own below.
    out.image = Resolve(dir, StringOr(j, "image"));
    out.imageWidth = Int(j, "imagewidth", 0, quoted);
    out.imageHeight = Int(j, "imageheight", 0, quoted);
    ParseProperties(j, out.properties);
    if (auto tiles = j.find("tiles"); tiles != j.end() && tiles->is_array()) {
        for (const json& t : *tiles) {
            if (!t.is_object()) continue;
            Tileset::Tile tile;
            tile.id = Int(t, "id", 0, quoted + ": a tile");
            tile.type = ClassOf(t);
            tile.image = Resolve(dir, StringOr(t, "image"));
            tile.imageWidth = Int(t, "imagewidth", 0, quoted + ": a tile");
            tile.imageHeight = Int(t, "imageheight", 0, quoted + ": a tile");
            ParseProperties(t, tile.properties);
            out.tiles.push_back(std::move(tile));
        }
    }
    // The numbers read since the tile size check were not tested one by one. A bad one among them,
    // in the tileset or in one of its tiles, is caught here, and Fail has kept the first.
    return error_.empty();
}

// Reads both layouts of custom properties, a list of entries or a name-to-value object. It reports
// no errors: entries without a text name are skipped, and a missing type counts as "string".
void TileMapLoader::ParseProperties(const json& owner, TileProperties& out) {
    auto props = owner.find("properties");
    if (props == owner.end()) return;
    if (props->is_array()) {
        for (const json& p : *props) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) continue;
            out.Set(p["name"].get<std::string>(), StringOr(p, "type", "string"),
                    p.value("value", json()));
        }
        return;
    }
    if (props->is_object()) {
        // Files before 1.2 kept properties as a name -> value object with the types beside it.
        auto types = owner.find("propertytypes");
        for (auto it = props->begin(); it != props->end(); ++it) {
            std::string type = "string";
            // When a types object exists it alone decides, and a name it lacks is a string.
            // Otherwise the type follows the JSON value; integers are tested before numbers
            // because is_number is true for both.
            if (types != owner.end() && types->is_object())
                type = StringOr(*types, it.key().c_str(), "string");
            else if (it->is_boolean())
                type = "bool";
            else if (it->is_number_integer())
                type = "int";
            else if (it->is_number())
                type = "float";
            out.Set(it.key(), type, *it);
        }
    }
}

// Derives the solid grid and the used bounds from the parsed layers, so it must run after
// ParseLayers. Visibility plays no part: a hidden solid layer still collides.
void TileMapLoader::BuildSolidCells(TileMap& map) {
    map.solid_.assign(static_cast<size_t>(map.width_) * map.height_, 0);
    bool anySolid = false;
    CellBounds used;
    auto add = [&](const CellBounds& b) {
        if (b.Empty()) return;
        // The first non-empty box replaces used outright; merging it with the initial zero box
        // would drag the bounds to cell (0, 0).
        if (used.Empty()) {
            used = b;
            return;
        }
        int x0 = std::min(used.x, b.x), y0 = std::min(used.y, b.y);
        // Far edges are compared, not sizes: {2, 0, 3, 2} and {4, 1, 5, 1} end at x 5 and 9 and at
        // y 2 and 2, giving {2, 0, 7, 2}.
        int x1 = std::max(used.x + used.width, b.x + b.width),
            y1 = std::max(used.y + used.height, b.y + b.height);
        used = {x0, y0, x1 - x0, y1 - y0};
    };
    for (const TileLayer& l : map.tileLayers_) {
        if (!l.solid) continue;
        anySolid = true;
        // AtCell turns cy into the stored row, so the grid starts at the bottom row, as
        // TileMap::IsSolid expects. A cell that any solid layer fills stays 1.
        for (int cy = 0; cy < map.height_; ++cy)
            for (int cx = 0; cx < map.width_; ++cx)
                if (!l.AtCell(cx, cy).Empty())
                    map.solid_[static_cast<size_t>(cy) * map.width_ + cx] = 1;
        add(l.UsedBounds());
    }
    // The fallback asks whether a solid layer exists, not whether it has tiles: if the solid
    // layers are all blank, the used bounds stay empty.
    if (!anySolid) add(map.tileLayers_.front().UsedBounds());
    map.usedBounds_ = used;
}
