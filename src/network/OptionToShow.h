#pragma once
#include <string>

namespace Models {

/// The option of an A/B test the backend assigned to this device.
struct OptionToShow {
    /// The option's name, for example "lots".
    std::string name;
};

}  // namespace Models
