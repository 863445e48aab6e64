/*
 * Checks an answer body piece by piece and leaves at the first required piece that is missing,
 * through one helper that sets the reason if the caller asked for it.
 */
#include "network/AbTest.h"

#include <nlohmann/json.hpp>

namespace Models {

std::optional<AbTest> AbTest::Parse(const std::string& body, std::string* error) {
    auto fail = [error](const char* why) -> std::optional<AbTest> {
        if (error) *error = why;
        return std::nullopt;
    };
    // With false as the last argument, malformed text gives a discarded value instead of an
    // exception.
    auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return fail("the answer is not a JSON object");
    auto option = json.find("option_to_show");
    if (option == json.end() || !option->is_object())
        return fail("the answer has no \"option_to_show\"");
    auto name = option->find("name");
    if (name == option->end() || !name->is_string())
        return fail("\"option_to_show\" has no \"name\" text");
    AbTest test;
    test.option_to_show.name = name->get<std::string>();
    // The identifier is optional: if it is absent or not a string, the field stays empty.
    if (auto id = json.find("device_identifier"); id != json.end() && id->is_string())
        test.device_identifier = id->get<std::string>();
    return test;
}

}  // namespace Models
