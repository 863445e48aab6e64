#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/store/DataRoot.h"

namespace CLI {
class App;
}

/// `import-looks [--data-root DIR] [--parts LIST] [--out FILE]`: fills the looks catalogue
/// (looks.json) from the character kit's sprite groups, one item per group, and writes it back
/// in the authored format. Items already in the catalogue keep their hand-set names, prices and
/// unlock levels; only new groups are added (free, unlocked, named after the group).
class ImportLooksTool {
  public:
    void Attach(CLI::App& app);
    bool Chosen() const;
    /// 0 when every part imported; 1 when one stopped (what was imported is still written).
    int Run(std::ostream& out, std::ostream& err) const;

  private:
    CLI::App* command_ = nullptr;
    std::string dataRoot_ = DataRoot::Path();
    std::string out_;
    std::vector<std::string> parts_{"helmet", "armor", "head", "hair", "eye"};
    std::string spriteCollection_ = "Character";
    std::string iconCollection_ = "WeaponIcons";
};
