#pragma once
#include <string>

#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"

/// Developer tool: when its object starts, logs one entry with a line per level of
/// `levelsCollection`: "level,count,mean health,mean damage " over the level's enemies.
class LevelsAnalyticsInternal : public Component {
  public:
    /// Authored: the levels to report.
    LevelsCollection levelsCollection;

    void Start() override;

    /// The text logged for a collection: per level "{0},{1},{2},{3} " and a line break, with
    /// the means as running single-precision means printed in their shortest form ("0" for a
    /// level without enemies).
    static std::string Report(const LevelsCollection& levels);
};
