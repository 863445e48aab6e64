#pragma once
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

/// `icon --size N --out FILE [--svg FILE]`: draws the game's vector icon at N x N pixels into
/// a PNG, for the desktop's icon theme sizes the install lays out.
class IconTool {
  public:
    /// Adds the subcommand to app; call once before parsing.
    void Attach(CLI::App& app);
    /// True when the command line chose this tool.
    bool Chosen() const;
    /// Runs after parsing; returns 0 when the PNG is written, else 1.
    int Run(std::ostream& out, std::ostream& err) const;

  private:
    CLI::App* command_ = nullptr;
    std::string svg_;
    int size_ = 256;
    std::string out_;
};
