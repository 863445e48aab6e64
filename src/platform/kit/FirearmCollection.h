#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/kit/FirearmDescription.h"

/// A named list of firearm descriptions. Records keep their addresses for the life of the
/// collection (the hero's firearm points at one and its numbers are changed in place).
class FirearmCollection {
  public:
    std::string name;
    std::deque<FirearmDescription> firearms;

    /// The description with that Name, or nullptr.
    FirearmDescription* Find(std::string_view firearmName);
    const FirearmDescription* Find(std::string_view firearmName) const;
};
