#pragma once
#include <iosfwd>
#include <string>

#include "core/ConfigRecords.h"
#include "platform/store/DataRoot.h"

namespace CLI {
class App;
}

/// `balance --out DIR [--data-root DIR] [--planet N]`: writes the balancing tables
/// ("LevelBalancingInfo.csv" for one planet's levels, "WeaponsBalancingInfo.csv",
/// "PlayerHealth.csv") and PNG plots of them ("xp_and_level.png", "health_by_level.png",
/// "weapons_by_level.png", "rewards_by_level.png") into DIR.
class BalanceTool {
  public:
    void Attach(CLI::App& app);
    bool Chosen() const;
    /// 0 when every file was written, else 1 (the reason on err).
    int Run(std::ostream& out, std::ostream& err) const;

    /// The three tables' text from a data folder's records and maps; false with error.
    struct Tables {
        std::string levels;
        std::string weapons;
        std::string health;
    };
    static bool MakeTables(const std::string& dataRoot, int planet, Tables& tables,
                           std::string& error);
    /// Draws the four plots of the tables into dir; false with error.
    static bool MakePlots(const Tables& tables, const std::string& dir, std::string& error);

  private:
    CLI::App* command_ = nullptr;
    std::string out_;
    std::string dataRoot_ = DataRoot::Path();
    int planet_ = 0;
};
