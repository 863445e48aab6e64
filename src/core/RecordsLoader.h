#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "core/ConfigRecords.h"

/// The outcome of loading the authored records: ok, or the one line that says what is wrong.
struct RecordsResult {
    bool ok = false;
    /// One line naming the file, the record and the field; empty when ok.
    std::string error;
    GameRecords records;
};

/// Reads and checks the authored records in data/ (planets.json, weapons.json, looks.json,
/// config.json, alien_kinds.json). Every field of every record must be present with its type and no
/// unknown field may appear, so a typo stops the start instead of silently using a default. 2D
/// points are [x, y] arrays; looks item types are their lowercase names; template objects, sprites
/// and kit entries are strings; the alien kinds' enums are their names. The first problem found is
/// the one reported. Whether the names lead anywhere (templates, maps, pictures, kit groups) is
/// the start-up check's business (ContentRecords::Load), which runs after this one.
class RecordsLoader {
  public:
    static constexpr const char* kPlanetsFile = "planets.json";
    static constexpr const char* kWeaponsFile = "weapons.json";
    static constexpr const char* kLooksFile = "looks.json";
    static constexpr const char* kConfigFile = "config.json";
    static constexpr const char* kAlienKindsFile = "alien_kinds.json";

    /// Called once at start with the data folder (ORBIT_SOURCE_DATA_DIR in the build tree).
    /// Loads all five files; on the first problem returns ok false and its line.
    static RecordsResult Load(const std::string& dataDir);

    /// Reads one file's parsed JSON into its part of records. Which part follows from the
    /// file's name (its last path component, one of the k*File names); fileName is also how
    /// the file is named in the error. Returns the error line, or empty when the part is fine.
    static std::string LoadFromJson(const std::string& fileName, const nlohmann::json& json,
                                    GameRecords& records);
};
