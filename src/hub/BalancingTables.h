#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/ConfigRecords.h"
#include "platform/tilemap/CellBounds.h"

/// The developer's balancing tables: levels, weapons by level and the hero's health by user
/// level, as the CSV text of "LevelBalancingInfo.csv", "WeaponsBalancingInfo.csv" and
/// "PlayerHealth.csv" (comma-separated, unquoted, one row a line). The in-game export and the
/// `balance` tool write the same text.
namespace BalancingTables {

inline constexpr const char* kLevelsFile = "LevelBalancingInfo.csv";
inline constexpr const char* kWeaponsFile = "WeaponsBalancingInfo.csv";
inline constexpr const char* kHealthFile = "PlayerHealth.csv";

/// A float in the general format with up to seven significant digits ("0.1", "12.5", "1E-05").
std::string FormatFloat(float value);
/// "True" or "False".
inline const char* FormatBool(bool value) {
    return value ? "True" : "False";
}

/// Distance between the centres of the first and the last tile column of a level's terrain,
/// from its compressed bounds (cells of 2.56 world units), in single precision.
float LevelDistance(const CellBounds& bounds);

/// The level table; compressedBounds gives each level's first tile map's used cells.
std::string LevelsCsv(const LevelsCollection& levels,
                      const std::function<CellBounds(const LevelParameters&)>& compressedBounds);

/// damage, fire rate, bullet speed, accuracy of a weapon at a level.
using WeaponStats = std::function<std::array<int, 4>(const std::string& weapon, int level)>;
/// Five rows per weapon (levels 1 to 5), in list order.
std::string WeaponsCsv(const std::vector<WeaponParameters>& weapons, const WeaponStats& stats);

/// The xp of the fixed table by user level (1 -> 0, ..., 10 -> 2000, 11 and above -> 3000).
int HealthTableXp(int userLevel);
/// User levels 1 to 21 with their xp and the hero's health.
std::string HealthCsv();

}  // namespace BalancingTables
