#pragma once
#include <optional>
#include <string>

#include "network/OptionToShow.h"

namespace Models {

/// The backend's answer to an A/B-test request:
/// {"option_to_show": {"name": ...}, "device_identifier": ...}; other keys are ignored.
struct AbTest {
    OptionToShow option_to_show;
    /// Returned by the backend; not used.
    std::string device_identifier;

    /// Reads an answer body. Text that is not a JSON object, or lacks a string
    /// "option_to_show"."name", gives nullopt and the reason in `error`.
    static std::optional<AbTest> Parse(const std::string& body, std::string* error = nullptr);
};

}  // namespace Models
