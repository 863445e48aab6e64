#pragma once
#include <string>

/// One row of the level-progress database: the stars of one level of one planet.
struct LevelProgress {
    int ID = 0;
    std::string worldName;
    int levelNumber = 0;
    bool completed = false;
    int starsLatest = 1;
    int starsMax = 1;
};
