#pragma once
#include <string>

/// Random identifiers in the common 36-character form.
class Guid {
  public:
    /// A new random (version 4) identifier: lower-case hex in groups 8-4-4-4-12 joined by
    /// hyphens. Drawn from its own generator, so seeding the game's Random does not repeat it.
    static std::string NewGuid();
};
