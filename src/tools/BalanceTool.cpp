/*
 * Loads one data folder's records and maps, turns them into three CSV texts, writes those to the
 * output folder and draws four PNG pictures from them. Attach binds the command-line options to
 * the fields and must run before parsing; Run then builds the tables, makes the folder, writes the
 * files and draws the plots, giving up at the first table, file or plot that fails. The charts are
 * read back from the CSV text rather than from the records, so the column numbers in MakePlots
 * must follow the column order of BalancingTables.
 */
#include "tools/BalanceTool.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

#include "content/ContentRecords.h"
#include "content/level/LevelTemplates.h"
#include "core/WeaponUpgrades.h"
#include "hub/BalancingTables.h"
#include "platform/tilemap/TileMap.h"
#include "platform/tilemap/TileMapLoader.h"
#include "tools/ChartPlotter.h"

namespace {
using Rows = std::vector<std::vector<std::string>>;

// Splits at every comma with no handling of quotes. An empty line gives a row with no fields and
// an empty last field is dropped, so rows may differ in length and callers check the size before
// indexing.
Rows ParseCsv(const std::string& text) {
    Rows rows;
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream fs(line);
        std::string f;
        while (std::getline(fs, f, ',')) fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

// Text that does not start with a number gives 0.
float Number(const std::string& s) {
    return std::strtof(s.c_str(), nullptr);
}

// Replaces an existing file. A failed open also ends in the error branch, because the stream stays
// failed through the write and the flush.
bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    // Flushing before the test matters: buffered text may only meet a write error, such as a full
    // disk, when it is pushed out.
    if (!f.flush()) {
        error = "could not write " + path.string();
        return false;
    }
    return true;
}

// x and y are zero-based field numbers. A row too short for either is left out, so x 0 with y 3
// needs at least four fields.
ChartPlotter::Series Column(const Rows& rows, const std::string& name, int x, int y, int color) {
    ChartPlotter::Series s{name, ChartPlotter::SeriesColor(color), {}};
    for (const auto& r : rows)
        if (static_cast<int>(r.size()) > std::max(x, y))
            s.points.push_back({Number(r[x]), Number(r[y])});
    return s;
}
}  // namespace

void BalanceTool::Attach(CLI::App& app) {
    command_ = app.add_subcommand(
        "balance", "Write the balancing tables (levels, weapons, hero health) as CSV with plots");
    command_->add_option("--out", out_, "The folder the CSV files and plots go into")->required();
    command_->add_option("--data-root", dataRoot_, "The data folder with the records and maps")
        ->capture_default_str();
    command_->add_option("--planet", planet_, "Index of the planet whose levels are listed")
        ->capture_default_str();
}

// command_ is null until Attach has run, hence the first test.
bool BalanceTool::Chosen() const {
    return command_ && command_->parsed();
}

bool BalanceTool::MakeTables(const std::string& dataRoot, int planet, Tables& tables,
                             std::string& error) {
    RecordsResult loaded = ContentRecords::Load(dataRoot, dataRoot);
    if (!loaded.ok) {
        error = loaded.error;
        return false;
    }
    // This and planets refer into loaded, which has to stay in scope until the tables are built.
    const GameRecords& records = loaded.records;
    const auto& planets = records.planets.PlanetParameters;
    // Indexes count from 0: with three planets, 0 to 2 pass while -1 and 3 are refused, before
    // planets is indexed below.
    if (planet < 0 || planet >= static_cast<int>(planets.size())) {
        error = "no planet " + std::to_string(planet) + " (there are " +
                std::to_string(planets.size()) + ")";
        return false;
    }

    // The bounds callback can only return cells, so a map that fails to load is noted here and
    // looked at once LevelsCsv is done. Only the first failure is kept. By then tables.levels is
    // already filled, so tables counts only when the function returns true.
    std::string mapError;
    auto bounds = [&](const LevelParameters& level) -> CellBounds {
        const std::string path = LevelTemplates::MapPathIn(dataRoot, level.gridPrefab.id);
        std::string why;
        std::shared_ptr<const TileMap> map =
            path.empty() ? nullptr : TileMapLoader::Load(path, &why);
        if (!map) {
            if (mapError.empty())
                mapError = "level " + std::to_string(level.levelNumber) + ": no map for \"" +
                           level.gridPrefab.id + "\"" + (why.empty() ? "" : ": " + why);
            return {};
        }
        return map->UsedBounds();
    };
    tables.levels = BalancingTables::LevelsCsv(planets[planet].levelsCollection, bounds);
    if (!mapError.empty()) {
        error = mapError;
        return false;
    }

    WeaponUpgrades upgrades(records.weapons);
    using Stat = WeaponUpgrades::Stat;
    // The four values come in the order in which MakePlots charts columns 3 to 6: damage, fire
    // rate, bullet speed, accuracy.
    tables.weapons = BalancingTables::WeaponsCsv(
        records.weapons.weaponParameters, [&](const std::string& weapon, int level) {
            return std::array<int, 4>{upgrades.Value(Stat::Damage, weapon, level),
                                      upgrades.Value(Stat::FireRate, weapon, level),
                                      upgrades.Value(Stat::BulletSpeed, weapon, level),
                                      upgrades.Value(Stat::Accuracy, weapon, level)};
        });
    tables.health = BalancingTables::HealthCsv();
    return true;
}

bool BalanceTool::MakePlots(const Tables& tables, const std::string& dir, std::string& error) {
    namespace fs = std::filesystem;
    using ChartPlotter::Chart;
    const Rows health = ParseCsv(tables.health);
    const Rows levels = ParseCsv(tables.levels);
    const Rows weapons = ParseCsv(tables.weapons);

    const Chart xp{"XP by user level", "user level", "xp", {Column(health, "xp", 0, 1, 0)}};
    const Chart hp{
        "Hero health by user level", "user level", "health", {Column(health, "health", 0, 2, 1)}};
    const Chart rewards{"Rewards by level",
                        "level",
                        "reward",
                        {Column(levels, "coins", 0, 1, 0), Column(levels, "gems", 0, 2, 1),
                         Column(levels, "xp", 0, 3, 2)}};
    const Chart enemies{
        "Enemies by level",
        "level",
        "total",
        {Column(levels, "total attack", 0, 8, 3), Column(levels, "total health", 0, 9, 2),
         Column(levels, "coin loot", 0, 10, 0)}};

    // One chart per weapon statistic, a line per weapon.
    std::vector<std::string> names;
    // The map sorts its keys, so names keeps the order in which weapons first appear; that order
    // sets each weapon's colour and its place in the price chart.
    std::map<std::string, Rows> byWeapon;
    for (const auto& r : weapons) {
        // Column 7 is the highest one read below, so eight fields are needed. Every weapon in
        // names thereby has at least one full row, which the price lookup relies on.
        if (r.size() < 8) continue;
        if (!byWeapon.count(r[0])) names.push_back(r[0]);
        byWeapon[r[0]].push_back(r);
    }
    const struct {
        const char* title;
        int column;
    } stats[] = {{"Damage", 3},
                 {"Fire rate", 4},
                 {"Bullet speed", 5},
                 {"Accuracy", 6},
                 {"Upgrade price (coins)", 7}};
    std::vector<Chart> weaponCharts;
    for (const auto& s : stats) {
        Chart c{std::string(s.title) + " by upgrade level", "upgrade level", s.title, {}};
        // The colour follows the weapon's index, so a weapon looks the same in every chart.
        // SeriesColor has six colours, so a seventh weapon shares the first one's.
        for (size_t i = 0; i < names.size(); ++i)
            c.series.push_back(
                Column(byWeapon[names[i]], names[i], 2, s.column, static_cast<int>(i)));
        weaponCharts.push_back(c);
    }
    // Each weapon is a series of one point, which draws as a dot without a line. The first weapon
    // sits at x 1, and its price is column 1 of its first row.
    Chart prices{"Weapon price (coins)", "weapon, in list order", "coins", {}};
    for (size_t i = 0; i < names.size(); ++i)
        prices.series.push_back({names[i],
                                 ChartPlotter::SeriesColor(static_cast<int>(i)),
                                 {{static_cast<float>(i + 1), Number(byWeapon[names[i]][0][1])}}});
    weaponCharts.push_back(prices);

    const fs::path d(dir);
    // The chain stops at the first picture that fails, and those saved before it stay on disk. The
    // weapon picture holds five statistics and the price, six panels in three columns, so it is
    // 1680 by 840 pixels.
    return ChartPlotter::SavePng({xp}, 1, 640, 420, (d / "xp_and_level.png").string(), error) &&
           ChartPlotter::SavePng({hp}, 1, 640, 420, (d / "health_by_level.png").string(), error) &&
           ChartPlotter::SavePng(weaponCharts, 3, 560, 420, (d / "weapons_by_level.png").string(),
                                 error) &&
           ChartPlotter::SavePng({rewards, enemies}, 2, 640, 420,
                                 (d / "rewards_by_level.png").string(), error);
}

int BalanceTool::Run(std::ostream& out, std::ostream& err) const {
    namespace fs = std::filesystem;
    Tables tables;
    std::string error;
    if (!MakeTables(dataRoot_, planet_, tables, error)) {
        err << error << '\n';
        return 1;
    }
    // With an error code the call does not throw. A folder that could not be made shows up as the
    // first WriteFile failing, with the path in its message.
    std::error_code ec;
    fs::create_directories(out_, ec);
    const fs::path dir(out_);
    if (!WriteFile(dir / BalancingTables::kLevelsFile, tables.levels, error) ||
        !WriteFile(dir / BalancingTables::kWeaponsFile, tables.weapons, error) ||
        !WriteFile(dir / BalancingTables::kHealthFile, tables.health, error) ||
        !MakePlots(tables, out_, error)) {
        err << error << '\n';
        return 1;
    }
    out << "wrote " << BalancingTables::kLevelsFile << ", " << BalancingTables::kWeaponsFile << ", "
        << BalancingTables::kHealthFile << " and 4 plots to " << out_ << '\n';
    return 0;
}
