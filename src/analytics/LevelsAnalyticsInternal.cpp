/*
 * Builds a comma-separated text of enemy counts and averages for each level and writes it to the
 * log when the component starts.
 */
#include "analytics/LevelsAnalyticsInternal.h"

#include <charconv>

#include "platform/engine/Log.h"

namespace {
// Without a precision argument, to_chars writes the fewest digits that read back as the same
// float.
std::string Shortest(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : "0";
}
}  // namespace

std::string LevelsAnalyticsInternal::Report(const LevelsCollection& levels) {
    std::string out;
    for (const LevelParameters& level : levels.levelParameters) {
        float meanHealth = 0.0f, meanDamage = 0.0f;
        int k = 0;
        for (const EnemyParameters& enemy : level.enemyParameters) {
            ++k;
            // Running means, in single precision as the designers' sheet computes them.
            float fk = static_cast<float>(k);
            // Enemies with 10 and 20 health give 10 at k = 1, then 10 * 1 / 2 + 20 / 2 = 15 at k =
            // 2.
            meanHealth = meanHealth * (fk - 1.0f) / fk + static_cast<float>(enemy.enemyHealth) / fk;
            meanDamage = meanDamage * (fk - 1.0f) / fk + static_cast<float>(enemy.enemyDamage) / fk;
        }
        out += std::to_string(level.levelNumber) + "," + std::to_string(k) + "," +
               Shortest(meanHealth) + "," + Shortest(meanDamage) + " \n";
    }
    return out;
}

void LevelsAnalyticsInternal::Start() {
    Log::Info(Report(levelsCollection));
}
