// Experience, user level and the hero's health; computed on demand, nothing cached.
#include "core/GameController.h"
#include "platform/store/KeyValueStore.h"

int GameController::userXP() const {
    // A player with no stored value starts at 0 XP.
    return Store().GetInt("userXP", 0);
}
void GameController::userXP(int value) {
    SaveIntValueToStore("userXP", value);
}

// Levels below 1 use the first entry, and levels past the table repeat the last one, so levelling
// has no upper limit. With a table of {100, 200}, level 5 costs 200. An empty table gives 0, which
// WalkXp takes as its signal to stop.
int GameController::XpRequiredAtUserLevel(int anyUserLevel) const {
    const int count = static_cast<int>(xpToNextLevelList.size());
    if (count == 0) return 0;
    if (anyUserLevel > count) return xpToNextLevelList.back();
    return xpToNextLevelList[std::max(anyUserLevel, 1) - 1];
}

// Pays for one level at a time out of the total XP until the rest no longer covers the next. With
// costs {100, 200} and 350 XP, 250 and then 50 remain, so the result is level 3 with 50 of 200.
GameController::XpWalk GameController::WalkXp() const {
    long long x = userXP();
    int level = 1;
    for (;;) {
        const int cost = XpRequiredAtUserLevel(level);
        if (cost <= 0) return {level, 0, cost};  // no table: stay at level 1
        x -= cost;
        if (x < 0) return {level, static_cast<int>(x + cost), cost};
        ++level;
    }
}

int GameController::userLevel() const {
    return WalkXp().level;
}
int GameController::XpCompletedForNextLevel() const {
    return WalkXp().inside;
}
int GameController::XpTotalForNextLevel() const {
    return WalkXp().span;
}

// The bounds are inclusive: the third completed level still gives 150 and the fourth gives 200.
int GameController::GetPlayerHealth() const {
    const int c = GetCompletedLevelsForPlanet("Green Planet");
    if (c <= 3) return 150;
    if (c <= 5) return 200;
    if (c <= 11) return 300;
    if (c <= 15) return 400;
    return 500;
}

int GameController::GetPlayerHealth(int specificUserLevel) {
    // In 32-bit floats, in this order, then truncated: 150 + 36 per level above 1.
    float h = static_cast<float>(specificUserLevel - 1) * 0.2f;
    h *= 180.0f;
    h += 150.0f;
    return static_cast<int>(h);
}
