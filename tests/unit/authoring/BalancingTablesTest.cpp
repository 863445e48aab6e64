/*
 * Checks the CSV tables used for balancing at two levels. The first tests call BalancingTables
 * directly with small hand-made levels and compare exact text, so a change in columns, rounding or
 * number format shows up at once. The last test runs the real tool through RunTool on the shipped
 * data, then reads back the tables and plots it wrote. It pins just a few shipped values, so
 * editing the starter weapon's numbers means editing the expected rows as well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "hub/BalancingTables.h"
#include "unit/authoring/ToolRun.h"

namespace {
// Shortens the level setup below. The arguments are damage, health and coin loot, in that order,
// and other fields keep their defaults.
EnemyParameters Enemy(int damage, int health, int coins) {
    EnemyParameters e;
    e.enemyDamage = damage;
    e.enemyHealth = health;
    e.coinLoot = coins;
    return e;
}
}  // namespace

TEST(BalancingTablesTest, TheLevelTableHasTheHeaderAndOneRowPerLevel) {
    LevelsCollection levels;
    LevelParameters a;
    a.levelNumber = 1;
    a.coinsReward = 20;
    a.gemsReward = 0;
    a.xpReward = 50;
    a.enemyParameters = {Enemy(10, 30, 5), Enemy(20, 50, 7), Enemy(5, 20, 0)};
    LevelParameters b;  // a boss level without enemies
    b.levelNumber = 2;
    b.coinsReward = 220;
    b.gemsReward = 3;
    b.xpReward = 400;
    b.isBossLevel = true;
    levels.levelParameters = {a, b};
    // The callback supplies the map bounds, so no real map is needed. Distance counts the steps
    // between columns: 10 columns make 9 steps, and 9 x 2.56 gives 23.04.
    const std::string csv = BalancingTables::LevelsCsv(levels, [](const LevelParameters& l) {
        // Ten columns from cell -2 for the first level, one column for the second.
        return l.levelNumber == 1 ? CellBounds{-2, -1, 10, 6} : CellBounds{4, 0, 1, 3};
    });
    const auto lines = Lines(csv);
    ASSERT_EQ(lines.size(), 3u) << csv;
    EXPECT_EQ(lines[0],
              "levelNumber,coinsReward,gemsReward,xpReward,isBossLevel,totalEnemies,avgAttack,"
              "avgHealth,totAttack,totHealth,totalCoinLoot,levelDistance");
    // Means 35/3 and 100/3 with seven significant digits; totals back from them; 9 x 2.56.
    EXPECT_EQ(lines[1], "1,20,0,50,False,3,11.66667,33.33333,35,100,12,23.04");
    // Without enemies the averages are written as 0, with no division by the enemy count. A single
    // column makes zero steps, hence distance 0.
    EXPECT_EQ(lines[2], "2,220,3,400,True,0,0,0,0,0,0,0");
}

TEST(BalancingTablesTest, FloatsUseTheGeneralFormatWithSevenDigits) {
    // Seven significant digits hide the binary remainder of 0.1f and cut one third to 0.3333333.
    // The eight digits of 12345678 do not fit, so it is rounded to 1.234568 and gets a signed
    // exponent of at least two digits.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},    {12.5f, "12.5"}, {130.56f, "130.56"},          {1.0f / 3.0f, "0.3333333"},
        {1e-5f, "1E-05"}, {0.0f, "0"},     {12345678.0f, "1.234568E+07"}};
    for (const auto& c : cases) EXPECT_EQ(BalancingTables::FormatFloat(c.value), c.text);
}

TEST(BalancingTablesTest, TheHealthTableListsTwentyOneUserLevels) {
    const auto lines = Lines(BalancingTables::HealthCsv());
    // One header plus 21 levels. With the header at index 0, a line's index equals its level
    // number.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "level,xp,health");
    EXPECT_EQ(lines[1], "1,0,150");
    // The prefix ends in a comma so that 700 cannot match a longer number such as 7000. The health
    // value after it is left open.
    EXPECT_EQ(lines[7].substr(0, 6), "7,700,");
    EXPECT_EQ(lines[10].substr(0, 8), "10,2000,");
    // From level 11 on, the xp column stays at 3000 up to the last row.
    for (int level = 11; level <= 21; ++level)
        EXPECT_EQ(lines[level].substr(0, 8), std::to_string(level) + ",3000,") << lines[level];
}

TEST(BalancingToolTest, WritesTheThreeTablesAndThePlotsFromTheShippedData) {
    TempDir dir;
    // The space in the folder name also checks that the path reaches the tool as one argument.
    const std::string out = dir.File("balancing out");
    ToolOutcome o = RunTool({"balance", "--out", out}, dir);
    ASSERT_EQ(o.code, 0) << o.err;

    const auto weapons = Lines(ReadText(out + "/WeaponsBalancingInfo.csv"));
    ASSERT_FALSE(weapons.empty());
    EXPECT_EQ(weapons[0],
              "weaponName,priceCoins,level,damage,fireRate,bulletSpeed,accuracy,"
              "upgradePrice");
    // Five levels per weapon of weapons.json, the starter weapon first.
    EXPECT_EQ((weapons.size() - 1) % 5, 0u);
    EXPECT_GE(weapons.size(), 11u);
    EXPECT_EQ(weapons[1], "PR-9000,0,1,10,180,25,76,100");
    EXPECT_EQ(weapons[2], "PR-9000,0,2,13,217,31,82,145");
    EXPECT_EQ(weapons[5].substr(0, 10), "PR-9000,0,");
    EXPECT_EQ(weapons[6].substr(0, 7), "LR-100,");

    const auto levels = Lines(ReadText(out + "/LevelBalancingInfo.csv"));
    ASSERT_GE(levels.size(), 2u);
    EXPECT_EQ(levels[0],
              "levelNumber,coinsReward,gemsReward,xpReward,isBossLevel,totalEnemies,avgAttack,"
              "avgHealth,totAttack,totHealth,totalCoinLoot,levelDistance");
    EXPECT_EQ(levels[1].substr(0, 2), "1,");
    EXPECT_EQ(Lines(ReadText(out + "/PlayerHealth.csv")).size(), 22u);

    for (const char* png : {"xp_and_level.png", "health_by_level.png", "weapons_by_level.png",
                            "rewards_by_level.png"}) {
        // The size floor and the PNG signature show that an image of some substance was written.
        // What the plot draws is not compared.
        const std::string bytes = ReadText(out + "/" + png);
        EXPECT_GT(bytes.size(), 5000u) << png;
        EXPECT_EQ(bytes.substr(0, 4), "\x89PNG") << png;
    }

    // An unknown planet must end in a normal exit with code 1. RunTool reports -1 when the tool
    // does not exit normally, so the exact value matters.
    ToolOutcome bad = RunTool({"balance", "--out", out, "--planet", "99"}, dir);
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("no planet 99"), std::string::npos) << bad.err;
}
