#pragma once
#include <iosfwd>
#include <string>

#include "platform/store/DataRoot.h"

namespace CLI {
class App;
}

/// `records --data-root DIR`: checks the authored records of a data folder and every name
/// they hold against the pictures, maps and kit of the same folder (the start-up check), and
/// prints "ok" or the one line that names the broken file, record and
/// field.
class RecordsTool {
  public:
    /// Adds the subcommand to app; call once before parsing.
    void Attach(CLI::App& app);
    /// True when the command line chose this tool.
    bool Chosen() const;
    /// Runs after parsing; returns 0 when the records load, else 1.
    int Run(std::ostream& out, std::ostream& err) const;

  private:
    CLI::App* command_ = nullptr;
    std::string dataRoot_ = DataRoot::Path();
};
