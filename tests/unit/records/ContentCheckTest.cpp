// The start-up check of what the records name, over edited copies of the shipped data, through
// the boot's loader and through the real orbit-raid-tools binary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/ContentRecords.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct ToolOutcome {
    int code = -1;
    std::string out;
    std::string err;
};

ToolOutcome RunRecordsTool(const std::string& dataRoot, const std::string& errFile) {
    const std::string tool = std::string(ORBIT_BIN_DIR) + "/orbit-raid-tools";
    std::string command =
        Quoted(tool) + " records --data-root " + Quoted(dataRoot) + " 2>" + Quoted(errFile);
    ToolOutcome o;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    const int status = pclose(pipe);
    o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    o.err.assign(std::istreambuf_iterator<char>(in), {});
    return o;
}

/// A copy of the shipped data folder in which one records file can be edited.
class DataCopy {
  public:
    DataCopy() {
        std::filesystem::copy(ORBIT_SOURCE_DATA_DIR, Root(),
                              std::filesystem::copy_options::recursive);
    }
    std::string Root() const { return dir_.File("data"); }
    std::string File(const std::string& name) const { return Root() + "/" + name; }
    void Edit(const std::string& name, const std::function<void(json&)>& edit) const {
        json j;
        {
            std::ifstream in(File(name));
            j = json::parse(in);
        }
        edit(j);
        std::ofstream(File(name), std::ios::trunc) << j.dump(2);
    }
    std::string ErrFile() const { return dir_.File("stderr.txt"); }

  private:
    TempDir dir_;
};

json& Level(json& planets, int planet, int level) {
    return planets["PlanetParameters"][planet]["levelsCollection"]["levelParameters"][level];
}

TEST(ContentCheckTest, ShippedDataNamesOnlyWhatExists) {
    RecordsResult r = ContentRecords::Load(ORBIT_SOURCE_DATA_DIR);
    EXPECT_TRUE(r.ok) << r.error;
    DataCopy copy;
    ToolOutcome o = RunRecordsTool(copy.Root(), copy.ErrFile());
    EXPECT_EQ(o.code, 0) << o.err;
    EXPECT_EQ(o.out, "ok\n");
}

TEST(ContentCheckTest, AMisspeltNameStopsTheStartWithOneLineNamingFileRecordAndField) {
    struct Case {
        const char* file;
        std::function<void(json&)> breakIt;
        std::string record;
        std::string field;
        std::string value;
    };
    const std::string level1 = "planets[0].levelsCollection.levelParameters[1]";
    const Case cases[] = {
        {"planets.json",
         [](json& j) { Level(j, 0, 1)["enemyParameters"][2]["enemyPrefab"] = "enemies/chaserr"; },
         level1 + ".enemyParameters[2]", "enemyPrefab", "enemies/chaserr"},
        {"planets.json", [](json& j) { Level(j, 0, 1)["gridPrefab"] = "levels/green_planet_2"; },
         level1, "gridPrefab", "levels/green_planet_2"},
        {"planets.json",
         [](json& j) { Level(j, 1, 0)["backgroundPrefab"] = "backgrounds/frozen_plant"; },
         "planets[1].levelsCollection.levelParameters[0]", "backgroundPrefab",
         "backgrounds/frozen_plant"},
        {"planets.json",
         [](json& j) { j["PlanetParameters"][1]["image"] = "sprites/planets/frozen.svg"; },
         "planets[1]", "image", "sprites/planets/frozen.svg"},
        {"weapons.json",
         [](json& j) { j["weaponParameters"][3]["icon"] = "kit/icons/firearm2h/ar7.svg"; },
         "weapons[3]", "icon", "kit/icons/firearm2h/ar7.svg"},
        {"weapons.json",
         [](json& j) { j["weaponParameters"][2]["projectilePrefab"] = "bullets/sg-12"; },
         "weapons[2]", "projectilePrefab", "bullets/sg-12"},
        {"weapons.json", [](json& j) { j["firearmcollection"] = "Firearm"; }, "weapons",
         "firearmcollection", "Firearm"},
        {"weapons.json", [](json& j) { j["weaponParameters"][4]["name"] = "PX-6"; }, "weapons[4]",
         "name", "PX-6"},
        {"looks.json", [](json& j) { j["LooksItems"][4]["spriteGroupEntry"] = "CombatHelmt"; },
         "looks[4]", "spriteGroupEntry", "CombatHelmt"},
        {"alien_kinds.json",
         [](json& j) {
             j["alienKinds"][3]["enemyAttacks"][2]["attackProjectile"] = "projectiles/boomerrang";
         },
         "alienKinds[3].enemyAttacks[2]", "attackProjectile", "projectiles/boomerrang"},
        {"alien_kinds.json",
         [](json& j) { j["alienKinds"][0]["enemyAttacks"][0]["headRenderer"] = "Mouht"; },
         "alienKinds[0].enemyAttacks[0]", "headRenderer", "Mouht"},
        {"alien_kinds.json", [](json& j) { j["alienKinds"][2]["enemyPrefab"] = "enemies/jumpr"; },
         "alienKinds[2]", "enemyPrefab", "enemies/jumpr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.record + " " + c.field);
        DataCopy copy;
        copy.Edit(c.file, c.breakIt);
        const std::string expected = copy.File(c.file) + ": " + c.record + ": field \"" + c.field +
                                     "\" names \"" + c.value + "\", ";

        RecordsResult r = ContentRecords::Load(copy.Root(), copy.Root());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(expected, 0), 0u) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos);

        ToolOutcome o = RunRecordsTool(copy.Root(), copy.ErrFile());
        EXPECT_NE(o.code, 0);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(o.err, r.error + "\n");
    }
}

TEST(ContentCheckTest, ATemplateWithoutItsKindRecordStopsTheStart) {
    DataCopy copy;
    copy.Edit("alien_kinds.json", [](json& j) { j["alienKinds"].erase(4); });
    RecordsResult r = ContentRecords::Load(copy.Root(), copy.Root());
    EXPECT_EQ(r.error, copy.File("alien_kinds.json") +
                           ": alienKinds: alien template \"enemies/skull_boss\" has no record");
}

TEST(ContentCheckTest, ATutorialMapTheFirstRunCouldNotFinishStopsTheStart) {
    // Objects of the map's "Tutorial" layer, by type.
    auto layerObject = [](json& map, const std::string& type) -> json& {
        for (json& layer : map["layers"])
            if (layer["name"] == "Tutorial")
                for (json& o : layer["objects"])
                    if (o["type"] == type) return o;
        throw std::runtime_error("no " + type);
    };
    struct Case {
        std::function<void(json&)> breakIt;
        std::string says;
    };
    const Case cases[] = {
        {[&](json& m) { layerObject(m, "TutorialPortal")["type"] = "Portal"; },
         "the \"Tutorial\" layer needs one PlayerStart and one TutorialPortal (it has 1 and 0)"},
        {[&](json& m) { layerObject(m, "TextChangePoint")["properties"][0]["value"] = ""; },
         "has no text"},
        {[&](json& m) { layerObject(m, "Alien")["properties"][0]["value"] = "enemies/patrol"; },
         "a practice alien names \"enemies/patrol\""},
        {[](json& m) {
             for (json& layer : m["layers"])
                 if (layer["name"] == "Tutorial") layer["name"] = "Hints";
         },
         "no \"Tutorial\" object layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        DataCopy copy;
        copy.Edit("levels/tutorial.tmj", c.breakIt);
        RecordsResult r = ContentRecords::Load(copy.Root(), copy.Root());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error.rfind(copy.File("levels/tutorial.tmj") + ": ", 0), 0u) << r.error;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << r.error;
    }
    DataCopy missing;
    std::filesystem::remove(missing.File("levels/tutorial.tmj"));
    RecordsResult r = ContentRecords::Load(missing.Root(), missing.Root());
    EXPECT_NE(r.error.find("the tutorial's map is missing"), std::string::npos) << r.error;
}

}  // namespace
