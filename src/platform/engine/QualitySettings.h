#pragma once

/// The engine's graphics quality: a preset level (0 lowest) and the largest level of detail
/// drawn. Menus and start-up components lower them on weak devices. Main thread only.
class QualitySettings {
  public:
    static int GetQualityLevel();
    /// Picks a preset; applyExpensiveChanges also applies the preset's costly parts at once.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = false);
    static int maximumLODLevel();
    static void maximumLODLevel(int level);
    /// Back to the start-up values (the highest preset, level of detail 0).
    static void Reset();

    static constexpr int kHighestLevel = 5;
};
