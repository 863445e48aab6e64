/*
 * Sets screen, quality and sprite state directly and reads the effect back through the helpers and
 * components under test. The display tests share a fixture that puts the global screen and quality
 * values back after each one. The export test runs on the game-state fixture instead: it works out
 * a level's distance from a tile map, hands the same map to the export script, runs one frame and
 * compares the files written to the fixture's folder.
 */
#include <fstream>
#include <sstream>

#include "content/level/LevelTemplates.h"
#include "core/DeviceType.h"
#include "core/RecordsLoader.h"
#include "hub/BalancingTables.h"
#include "hub/LevelBalancingStatsScript.h"
#include "hub/SpriteFunctions.h"
#include "platform/engine/QualitySettings.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tilemap/TileMapLoader.h"
#include "support/EngineFixture.h"
#include "support/GameStateFixture.h"

// The phone-or-tablet classification, background fitting, the lowest quality at start and the
// in-game balancing export.
namespace {
using Utils::DeviceType;
using Kind = DeviceType::DeviceTypeEnum;

// Screen size, dpi and quality level are static and outlive a test, so this fixture saves or
// resets them; otherwise one test's screen would leak into the next.
class DisplayUtilitiesTest : public EngineFixture {
  protected:
    // The base set-up runs first, so the values saved here are the ones in force once the engine
    // fixture is ready.
    void SetUp() override {
        EngineFixture::SetUp();
        width_ = Screen::Width();
        height_ = Screen::Height();
        dpi_ = Screen::Dpi();
    }
    void TearDown() override {
        Screen::SetSize(width_, height_);
        Screen::SetDpi(dpi_);
        QualitySettings::Reset();
        EngineFixture::TearDown();
    }
    // A dpi that makes a w x h screen `inches` across.
    static float DpiFor(int w, int h, float inches) {
        // Inverts the diagonal formula: 1920x1080 has a diagonal of about 2203 pixels, so 7 inches
        // needs about 314.7 dpi.
        return std::sqrt(static_cast<float>(w * w + h * h)) / inches;
    }
    int width_ = 0, height_ = 0;
    float dpi_ = 0.0f;
};
}  // namespace

// The 1080x1920 case is a tablet too, so the side ratio must not depend on how the device is held.
TEST_F(DisplayUtilitiesTest, TabletsAreUnderTwoToOneAndAboveSixAndAHalfInches) {
    const struct {
        int w, h;
        float inches;
        Kind kind;
    } cases[] = {
        {1920, 1080, 7.0f, Kind::Tablet}, {1080, 1920, 10.0f, Kind::Tablet},
        {2400, 1080, 10.0f, Kind::Phone},  // 2:1 in whole numbers: a phone at any size
        {1920, 1080, 6.5f, Kind::Phone},   // not above 6.5 inches
        {1920, 1080, 5.5f, Kind::Phone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " at " +
                     std::to_string(c.inches) + " in");
        const float dpi = DpiFor(c.w, c.h, c.inches);
        // The pure calculation is checked before the same numbers go through Screen, which
        // separates a wrong formula from a wrong reading of the screen.
        EXPECT_NEAR(DeviceType::DiagonalInches(c.w, c.h, dpi), c.inches, 1e-3);
        Screen::SetSize(c.w, c.h);
        Screen::SetDpi(dpi);
        EXPECT_EQ(DeviceType::GetDeviceType(), c.kind);
        EXPECT_NEAR(DeviceType::DeviceDiagonalSizeInInches(), c.inches, 1e-3);
    }
}

TEST_F(DisplayUtilitiesTest, ABackgroundIsStretchedOverTheView) {
    Screen::SetSize(1280, 720);
    Object* cam = Object::Create("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;  // 10 high, 17.78 wide
    Object* bg = Object::Create("Background");
    bg->transform.localScale = {3.0f, 3.0f};
    // The sprite's own size is the divisor of each fit: filling the view takes 17.78 / 4 = 4.44
    // across and 10 / 2 = 5 down.
    bg->AddComponent<SpriteRenderer>()->size = {4.0f, 2.0f};

    // With neither axis fitted the old scale of 3 is not kept: both axes go back to 1.
    SpriteFunctions::ResizeSpriteToScreen(*bg, *camera, 0, 0, 1);
    EXPECT_EQ(bg->transform.localScale, (Vec2{1.0f, 1.0f}));
    // The last argument multiplies the width: 17.78 * 2 / 4 = 8.89. The axis that is not fitted
    // stays at 1.
    SpriteFunctions::ResizeSpriteToScreen(*bg, *camera, 1, 0, 2);
    EXPECT_NEAR(bg->transform.localScale.x, 10.0f / 720.0f * 1280.0f * 2.0f / 4.0f, 1e-4);
    EXPECT_FLOAT_EQ(bg->transform.localScale.y, 1.0f);
    // A fit value above 1 divides the result: 10 high / 2 for the sprite / 2 for the fit = 2.5.
    SpriteFunctions::ResizeSpriteToScreen(*bg, *camera, 0, 2, 1);
    EXPECT_FLOAT_EQ(bg->transform.localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(bg->transform.localScale.y, 10.0f / 2.0f / 2.0f);

    // The component does the same with both fits when it first shows.
    bg->AddComponent<BackgroundController>()->multiplier = 1;
    Frames(1);
    EXPECT_NEAR(bg->transform.localScale.x, 10.0f / 720.0f * 1280.0f / 4.0f, 1e-4);
    EXPECT_FLOAT_EQ(bg->transform.localScale.y, 5.0f);

    // Without a sprite renderer there is no size to divide by, so the scale is left alone and not
    // even reset to 1.
    Object* plain = Object::Create("NoSprite");
    plain->transform.localScale = {2.0f, 2.0f};
    SpriteFunctions::ResizeSpriteToScreen(*plain, *camera, 1, 1, 1);
    EXPECT_EQ(plain->transform.localScale, (Vec2{2.0f, 2.0f}));
}

TEST_F(DisplayUtilitiesTest, LowestQualityStaysAtPresetZeroWithDetailTwo) {
    // Starting from the highest level proves that the drop to 0 comes from the component. No frame
    // runs, so it acts as soon as it is added.
    ASSERT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kHighestLevel);
    Object::Create("Quality")->AddComponent<Lowest_Quality_At_Start>();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::maximumLODLevel(), 2);
}

namespace {
using BalancingExportTest = GameStateFixture;

// A file that cannot be opened gives an empty string, so the checks on its text fail without
// stopping the test.
std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST_F(BalancingExportTest, TheSceneExportWritesTheThreeTablesIntoTheDataFolder) {
    game_->SetEnabled(false);
    RecordsResult r = RecordsLoader::Load(ORBIT_SOURCE_DATA_DIR);
    ASSERT_TRUE(r.ok) << r.error;
    LevelsCollection levels = r.records.planets.PlanetParameters[0].levelsCollection;
    // One level is enough: the text after the header's line break is then that level's row alone.
    levels.levelParameters.resize(1);
    const LevelParameters& level = levels.levelParameters[0];
    std::shared_ptr<const TileMap> map = TileMapLoader::Load(
        LevelTemplates::MapPathIn(ORBIT_SOURCE_DATA_DIR, level.gridPrefab.id), nullptr);
    ASSERT_NE(map, nullptr);
    const float distance = BalancingTables::LevelDistance(map->UsedBounds());
    EXPECT_GT(distance, 0.0f);

    Object* container = Object::Create("Grids");
    auto* script = Object::Create("Balancing")->AddComponent<LevelBalancingStatsScript>();
    script->levelsCollection = levels;
    script->gridContainer = container;
    // The prefab asked for is ignored and the loaded map is used, so the script measures the same
    // tiles as the expected distance. The captured shared pointer keeps the map alive for as long
    // as the builder exists.
    script->gridPrefabs = [map](const PrefabRef&) {
        return Prefab{"Grid", [map](Object& root) {
                          Object* tiles = Object::Create("Tilemap", &root);
                          tiles->AddComponent<TilemapCollider2D>()->SetTileMap(map);
                      }};
    };
    Frames(1);
    EXPECT_EQ(container->transform.Children().size(), 1u);  // the copy stays
    EXPECT_EQ(LevelBalancingStatsScript::getPath("PlayerHealth.csv"),
              dir_.File("PlayerHealth.csv"));
    const std::string levelsCsv = FileText(dir_.File("LevelBalancingInfo.csv"));
    EXPECT_EQ(levelsCsv.substr(0, 12), "levelNumber,");
    const std::string row = levelsCsv.substr(levelsCsv.find('\n') + 1);
    EXPECT_EQ(row.substr(0, 2), "1,");
    // Rebuilds the row with its last field replaced by the expected distance; equality therefore
    // pins the last column and the closing line break, whatever the columns between hold.
    EXPECT_EQ(row,
              row.substr(0, row.rfind(',') + 1) + BalancingTables::FormatFloat(distance) + "\n");
    const std::string weapons = FileText(dir_.File("WeaponsBalancingInfo.csv"));
    // The fixture's three weapons, five levels each.
    EXPECT_EQ(std::count(weapons.begin(), weapons.end(), '\n'), 16);
    EXPECT_NE(weapons.find("\nPR-9000,0,1,"), std::string::npos);
    const std::string health = FileText(dir_.File("PlayerHealth.csv"));
    EXPECT_EQ(std::count(health.begin(), health.end(), '\n'), 22);
}
