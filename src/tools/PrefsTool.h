#pragma once
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

/// `prefs --data-dir DIR dump|get KEY|set KEY TYPE VALUE`: reads and writes the key-value
/// store file (KeyValueStore::kFileName) of a data folder, for developers and tests.
class PrefsTool {
  public:
    /// Adds the subcommand to app; call once before parsing.
    void Attach(CLI::App& app);
    /// True when the command line chose this tool.
    bool Chosen() const;
    /// Runs the chosen action after parsing; returns the exit code (0 ok, 1 failure).
    int Run(std::ostream& out, std::ostream& err) const;

    /// The value as `get` prints it: ints in decimal, floats in their shortest exact form.
    static std::string Format(int value);
    static std::string Format(float value);

  private:
    int Dump(std::ostream& out, std::ostream& err) const;
    int GetValue(std::ostream& out, std::ostream& err) const;
    int SetValue(std::ostream& out, std::ostream& err) const;

    CLI::App* command_ = nullptr;
    CLI::App* dump_ = nullptr;
    CLI::App* get_ = nullptr;
    CLI::App* set_ = nullptr;
    std::string dataDir_;
    std::string key_;
    std::string type_;
    std::string value_;
};
