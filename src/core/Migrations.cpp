/*
 * Brings saved level progress up to date in two steps. Migration1 creates the progress table and
 * fills it from the per-planet completed counters. Migration2 moves the first planet's progress
 * one level on, in the table rows through Apply and in the completed counter through ApplyToState.
 */
#include "core/GameController.h"
#include "core/LevelProgressDatabase.h"
#include "core/Migration1.h"
#include "core/Migration2.h"
#include "platform/store/Database.h"

void Migration1::Apply(Database& db) {
    LevelProgressDatabase::CreateTable(db.Handle());
    for (const auto& planet : game_.planetsCollection.PlanetParameters) {
        int n = game_.GetCompletedLevelsForPlanet(planet.name);
        // Levels count from 1, so a counter of 3 touches levels 1, 2 and 3, and 0 touches none.
        for (int level = 1; level <= n; ++level)
            LevelProgressDatabase::GetOrCreateLevelProgress(db.Handle(), planet.name, level);
    }
}

void Migration2::ApplyToState() {
    if (game_.planetsCollection.PlanetParameters.empty()) return;
    const PlanetParameters& first = game_.planetsCollection.PlanetParameters.front();
    int c = game_.GetCompletedLevelsForPlanet(first.name);
    // A counter of 12 becomes 13, while 9 stays 9. Running this twice would shift the counter
    // twice.
    if (c >= 10) game_.SetCompletedLevelsForPlanet(first.name, c + 1);
}

void Migration2::Apply(Database& db) {
    LevelProgressDatabase::CreateTable(db.Handle());
    if (game_.planetsCollection.PlanetParameters.empty()) return;
    const PlanetParameters& first = game_.planetsCollection.PlanetParameters.front();

    bool prevCompleted = false;
    int prevStarsLatest = 1, prevStarsMax = 1;
    for (const auto& level : first.levelsCollection.levelParameters) {
        LevelProgress row = LevelProgressDatabase::GetOrCreateLevelProgress(db.Handle(), first.name,
                                                                            level.levelNumber);
        // Carry what this row held before the change to the next one.
        const bool readCompleted = row.completed;
        const int readLatest = row.starsLatest, readMax = row.starsMax;
        // With levels 10 and 11 done at 3 and 2 stars, level 11 takes the 3 and level 12 the 2.
        // Level 10 keeps its own row.
        if (prevCompleted && level.levelNumber >= 11) {
            row.starsLatest = prevStarsLatest;
            row.starsMax = prevStarsMax;
            row.completed = true;
            LevelProgressDatabase::SaveProgress(db.Handle(), row);
        }
        // Taking the values read before the overwrite stops level 10's stars from spreading to
        // every later row.
        prevCompleted = readCompleted;
        prevStarsLatest = readLatest;
        prevStarsMax = readMax;
    }
}
