#pragma once
#include <iosfwd>
#include <string>

#include "platform/store/DataRoot.h"

namespace CLI {
class App;
}

/// `check-levels --data-root DIR`: loads every level of every planet of a data folder with
/// its map and prints, one line each, what a level designer must fix (ContentCheck's level
/// walk); "ok" when there is nothing.
class LevelsTool {
  public:
    /// Adds the subcommand to app; call once before parsing.
    void Attach(CLI::App& app);
    /// True when the command line chose this tool.
    bool Chosen() const;
    /// Runs after parsing; returns 0 when nothing was found, else 1.
    int Run(std::ostream& out, std::ostream& err) const;

  private:
    CLI::App* command_ = nullptr;
    std::string dataRoot_ = DataRoot::Path();
};
