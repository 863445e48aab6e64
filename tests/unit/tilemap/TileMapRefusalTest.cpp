/*
 * Feeds TileMap maps that it must refuse and checks that each gives no map, an error with the
 * quoted path and the reason, and a single log line equal to that error. The helpers splice text
 * into a small JSON template, and a baseline test first proves that the template itself loads.
 * Without that baseline, a fault in the template could pass for the refusal a case is after. The
 * cases then run through one parameterised test, which loads from disk or from memory depending on
 * whether the case has text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/tilemap/TileMap.h"

namespace {
const std::string kMaps = ORBIT_TEST_FIXTURES "/maps/";

// A valid 2 x 2 map; each case swaps one part of it.
std::string MapText(const std::string& head, const std::string& layers,
                    const std::string& tilesets = "[]") {
    // head lands directly before "tilesets", so it must be empty or end with its own comma, as in
    // "infinite":true, for the infinite map.
    return R"({"type":"map","width":2,"height":2,"tilewidth":16,"tileheight":16,)" + head +
           R"("tilesets":)" + tilesets + R"(,"layers":)" + layers + "}";
}
// The ids run row by row from the top, so 1,1,0,0 fills the upper row and leaves the lower one
// empty.
const std::string kLayer =
    R"([{"type":"tilelayer","name":"Ground","width":2,"height":2,"data":[1,1,0,0]}])";

// A tile layer inside `depth` group layers, each inside the one before.
std::string NestedGroups(int depth) {
    // open and close grow by one matching piece per level. kLayer brings its own square brackets,
    // so it serves as the innermost "layers" array, and a depth of 0 gives the plain template.
    // Building the text in a loop keeps a depth of 100000 from using up the stack here.
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"([{"type":"group","name":"g","layers":)";
        close += "}]";
    }
    return MapText("", open + kLayer + close);
}

// kLayer beside an object layer holding one object with these fields.
std::string WithObject(const std::string& fields) {
    // fields follows the comma after "name":"hero", so it must hold at least one member and must
    // not end with a comma.
    return MapText("",
                   R"([{"type":"tilelayer","name":"Ground","width":2,"height":2,"data":[1,1,0,0]},)"
                   R"({"type":"objectgroup","name":"Spawns","objects":[{"name":"hero",)" +
                       fields + "}]}]");
}

// One refused map. The name becomes part of the test's name, so it must be unique and use only
// characters gtest accepts there. reason is a fragment searched for in the error, not the whole
// message. PrintTo makes gtest show the name instead of the raw bytes of the struct.
struct Refusal {
    const char* name;
    std::string text;  // empty: load a file that does not exist
    const char* reason;
    friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class TileMapRefusalTest : public ::testing::TestWithParam<Refusal> {};
}  // namespace

TEST(TileMapRefusalBaseline, TheTemplateMapLoads) {
    auto map = TileMap::LoadFromText(MapText(R"("orientation":"orthogonal",)", kLayer),
                                     kMaps + "inline.tmj");
    ASSERT_TRUE(map);
    // The filled upper row is world row 1, because rows count upwards from the bottom: x 0, y 1,
    // width 2, height 1.
    EXPECT_EQ(map->UsedBounds(), (CellBounds{0, 1, 2, 1}));
}

TEST_P(TileMapRefusalTest, RefusesWithOneErrorNamingTheFile) {
    const Refusal& c = GetParam();
    const std::string path = kMaps + (c.text.empty() ? "missing.tmj" : "inline.tmj");
    // Set up before the load so that the line logged during it is collected.
    Log::Capture log;
    std::string error;
    auto map =
        c.text.empty() ? TileMap::Load(path, &error) : TileMap::LoadFromText(c.text, path, &error);
    EXPECT_FALSE(map);
    EXPECT_NE(error.find("\"" + path + "\""), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // Must be an ASSERT: with no lines, the index below would be out of range.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], error);
}

// Several cases sit just past a limit. ShortData has 3 ids where the 2 x 2 map needs 4, and
// TileIdOver32Bits uses 4294967296, one more than the largest 32-bit value. The lambda at the end
// turns each case's name into the test suffix, giving for example
// RefusesWithOneErrorNamingTheFile/NoSize.
INSTANTIATE_TEST_SUITE_P(
    Cases, TileMapRefusalTest,
    ::testing::Values(
        Refusal{"MissingFile", "", "cannot be read"},
        Refusal{"NotJson", "{ \"type\": \"map\", ", "not valid JSON"},
        Refusal{"TilesetFile", R"({"type":"tileset","name":"t","tilewidth":16,"tileheight":16})",
                "not a map"},
        Refusal{"NoSize", R"({"type":"map","layers":[]})", "not a map"},
        Refusal{"Isometric", MapText(R"("orientation":"isometric",)", kLayer),
                "orientation \"isometric\""},
        Refusal{"Infinite", MapText(R"("infinite":true,)", kLayer), "infinite maps"},
        Refusal{
            "Base64",
            MapText(
                "",
                R"([{"type":"tilelayer","name":"Ground","encoding":"base64","data":"AQAAAA=="}])"),
            "base64 encoded"},
        Refusal{
            "Compressed",
            MapText(
                "",
                R"([{"type":"tilelayer","name":"Ground","encoding":"base64","compression":"zlib","data":"eJw="}])"),
            "zlib compressed"},
        Refusal{"NoTileLayer",
                MapText("", R"([{"type":"objectgroup","name":"Spawns","objects":[]}])"),
                "no tile layer"},
        Refusal{"ShortData",
                MapText("", R"([{"type":"tilelayer","name":"Ground","data":[1,1,0]}])"),
                "holds 3 tile ids, expected 4"},
        Refusal{"NegativeId",
                MapText("", R"([{"type":"tilelayer","name":"Ground","data":[1,-1,0,0]}])"),
                "not a whole number"},
        Refusal{"MissingTileset",
                MapText("", kLayer, R"([{"firstgid":1,"source":"tiles/none.tsj"}])"),
                "tileset \"tiles/none.tsj\" cannot be read"},
        Refusal{"GroupsNestedTooDeep", NestedGroups(100000), "nested more than 64 deep"},
        Refusal{"ObjectIdNegative", WithObject(R"("id":-1,"x":0,"y":0)"), "\"id\": -1"},
        Refusal{"ObjectIdTooLarge", WithObject(R"("id":1e20,"x":0,"y":0)"), "\"id\": 1e+20"},
        Refusal{"ObjectIdFraction", WithObject(R"("id":2.5,"x":0,"y":0)"), "not a whole number"},
        Refusal{"ObjectGidTooLarge", WithObject(R"("id":1,"gid":1e300)"), "\"gid\""},
        Refusal{
            "LayerIdTooLarge",
            MapText(
                "",
                R"([{"type":"tilelayer","id":1099511627776,"name":"Ground","data":[1,1,0,0]}])"),
            "\"id\": 1099511627776"},
        Refusal{"TileIdOver32Bits",
                MapText("", R"([{"type":"tilelayer","name":"Ground","data":[1,4294967296,0,0]}])"),
                "not a whole number from 0 to 4294967295"},
        Refusal{
            "MapWidthTooLarge",
            R"({"type":"map","width":1e12,"height":2,"tilewidth":16,"tileheight":16,"layers":[]})",
            "\"width\""},
        Refusal{"TemplateInstance", WithObject(R"("id":3,"template":"hero.tj","x":0,"y":0)"),
                "template (\"hero.tj\")"},
        Refusal{"Capsule", WithObject(R"("id":4,"capsule":true,"width":8,"height":16)"),
                "is a capsule"},
        Refusal{"XmlTileset",
                MapText("", kLayer, R"([{"firstgid":1,"source":"tiles/legacy.tsx"}])"),
                "not a JSON tileset"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });
