/*
 * Stores two global settings in plain variables without a lock; the setters correct values that
 * are out of range.
 */
#include "platform/engine/QualitySettings.h"

#include <algorithm>

namespace {
int gLevel = QualitySettings::kHighestLevel;
int gMaxLod = 0;
}  // namespace

int QualitySettings::GetQualityLevel() {
    return gLevel;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    // Level 7 is stored as 5, and -1 as 0.
    gLevel = std::clamp(level, 0, kHighestLevel);
}

int QualitySettings::maximumLODLevel() {
    return gMaxLod;
}

void QualitySettings::maximumLODLevel(int level) {
    gMaxLod = std::max(0, level);
}

void QualitySettings::Reset() {
    gLevel = kHighestLevel;
    gMaxLod = 0;
}
