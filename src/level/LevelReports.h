#pragma once
#include <string>

#include "analytics/ProductAnalytics.h"
#include "core/ConfigRecords.h"
#include "core/GameController.h"

// The level's product-analytics reports, shared by the level controller's files.
namespace LevelReports {

/// A level event with the selected planet's code and the level's number.
inline void ReportLevelEvent(Quorvex::ProductAnalytics::ProductAnalytics::LevelEventNameEnum type,
                             const LevelParameters& level) {
    using Quorvex::ProductAnalytics::ProductAnalytics;
    ProductAnalytics* pa = ProductAnalytics::Instance;
    GameController* g = GameController::Instance;
    if (!pa || !g) return;
    pa->LevelEvent(type, ProductAnalytics::PlanetFor(g->selectedPlanetLevelCollection.worldName),
                   level.levelNumber);
}

inline void ReportScreen(const std::string& screen) {
    using Quorvex::ProductAnalytics::ProductAnalytics;
    if (ProductAnalytics* pa = ProductAnalytics::Instance) pa->UIViewScreenEvent(screen);
}

}  // namespace LevelReports
