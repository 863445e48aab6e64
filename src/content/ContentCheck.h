#pragma once
#include <string>
#include <vector>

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

    /// A particle effect number something shows, and what shows it.
    struct EffectUse {
        int id = 0;
        std::string user;
    };
    /// The effect numbers the game's code asks the effects library for.
    static std::vector<EffectUse> EffectsInUse();

    /// Fewest aliens a level of a planet must hold: three on a planet's first level, one more
    /// every fourth level.
    static int MinimumAliens(int levelId);

    /// Everything a level designer must fix, one line each (empty when nothing): the broken
    /// reference Check finds, then for every level of every planet its map (missing or
    /// unreadable), hero spawn and portal (inside solid tiles or off the map), aliens (not on
    /// ground, way points off their platform, a chaser with a wall in its reach, fewer than
    /// MinimumAliens), spike and lava fields
    /// without a respawn point near, help notes out of the level, a boss level without a boss,
    /// and surfaces from which a full double jump carries the hero out of the view below the
    /// HUD; and every effect number of `effects` the effects library lacks.
    std::vector<std::string> CheckLevels(const GameRecords& records,
                                         const std::vector<EffectUse>& effects) const;

  private:
    std::string recordsDir_;
    std::string assetsDir_;
};
