#pragma once
#include <string>

#include "core/ConfigRecords.h"

/// Checks what the authored records name against what exists: alien kinds and their
/// templates, maps, backgrounds, pictures, kit collections and groups, and projectile
/// templates. The records loader checks each field on its own; this checks that every name
/// leads somewhere, so a misspelt name stops the start instead of leaving something out of a
/// level. One validator for the boot and the tools.
class ContentCheck {
  public:
    /// recordsDir is the folder the records came from (the lines name their files there);
    /// pictures, maps and the kit are looked up under assetsDir, where the game finds them.
    ContentCheck(std::string recordsDir, std::string assetsDir);

    /// The first broken reference as one line naming the file, the record and the field
    /// ("<recordsDir>/planets.json: planets[0]...enemyParameters[2]: field \"enemyPrefab\"
    /// names ..."), or empty when every name leads somewhere.
    std::string Check(const GameRecords& records) const;

  private:
    std::string recordsDir_;
    std::string assetsDir_;
};
