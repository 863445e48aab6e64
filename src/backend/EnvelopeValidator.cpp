/*
 * Checks a posted JSON body and reports the first problem found as a message; an empty string
 * means it passed. CheckEnvelope goes from the outside in: the body, its three objects, then the
 * device, session and event fields. That order matters, since the inner checks look up keys on the
 * assumption that they hold objects.
 */
#include "backend/EnvelopeValidator.h"

#include <cctype>
#include <initializer_list>

namespace {
using nlohmann::json;

// The range test comes first so the loop stays inside the string. The cast is needed because
// isdigit is undefined for negative char values.
bool Digits(const std::string& s, size_t from, size_t count) {
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

// Call only after Digits has accepted the same range: stoi throws when it finds no number.
int Number(const std::string& s, size_t from, size_t count) {
    return std::stoi(s.substr(from, count));
}

// YYYY-MM-DDThh:mm:ss, no fraction, no zone.
bool IsUtcTime(const std::string& s) {
    // The length is tested first, which makes the fixed positions after it valid.
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
        s[16] != ':')
        return false;
    if (!Digits(s, 0, 4) || !Digits(s, 5, 2) || !Digits(s, 8, 2) || !Digits(s, 11, 2) ||
        !Digits(s, 14, 2) || !Digits(s, 17, 2))
        return false;
    int month = Number(s, 5, 2), day = Number(s, 8, 2);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && Number(s, 11, 2) < 24 &&
           Number(s, 14, 2) < 60 && Number(s, 17, 2) < 60;
}

// [-]hh:mm:ss
bool IsOffset(const std::string& s) {
    // A leading minus shifts every position by one: "-03:30:00" has 1 + 8 characters with colons
    // at 3 and 6. A leading plus fails the length test.
    size_t at = !s.empty() && s[0] == '-' ? 1 : 0;
    return s.size() == at + 8 && Digits(s, at, 2) && s[at + 2] == ':' && Digits(s, at + 3, 2) &&
           s[at + 5] == ':' && Digits(s, at + 6, 2) && Number(s, at + 3, 2) < 60 &&
           Number(s, at + 6, 2) < 60;
}

std::string Missing(const std::string& key) {
    return "missing key \"" + key + "\"";
}

// Checks the string keys shared by the device and session objects.
std::string CheckStrings(const json& obj, const std::string& where,
                         std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        std::string name = where + "." + key;
        auto it = obj.find(key);
        if (it == obj.end()) return Missing(name);
        if (!it->is_string()) return "\"" + name + "\" must be a string";
    }
    // Country is handled apart from the listed keys because it may be null, though it must be
    // present.
    auto country = obj.find("country");
    if (country == obj.end()) return Missing(where + ".country");
    if (!country->is_string() && !country->is_null())
        return "\"" + where + ".country\" must be a string or null";
    // at() throws on a missing key, so each caller's list must include unique_id and
    // device_timezone; the loop above has then proved them to be strings.
    if (obj.at("unique_id").get_ref<const std::string&>().empty())
        return "\"" + where + ".unique_id\" must not be empty";
    if (!IsOffset(obj.at("device_timezone").get_ref<const std::string&>()))
        return "\"" + where + ".device_timezone\" must look like [-]hh:mm:ss";
    return "";
}

std::string CheckObject(const json& body, const char* key) {
    auto it = body.find(key);
    if (it == body.end()) return Missing(key);
    if (!it->is_object()) return "\"" + std::string(key) + "\" must be an object";
    return "";
}

std::string CheckEvent(const json& event) {
    auto name = event.find("name");
    if (name == event.end()) return Missing("event.name");
    if (!name->is_string() || name->get_ref<const std::string&>().empty())
        return "\"event.name\" must be a non-empty string";
    auto time = event.find("device_time_utc");
    if (time == event.end()) return Missing("event.device_time_utc");
    if (!time->is_string() || !IsUtcTime(time->get_ref<const std::string&>()))
        return "\"event.device_time_utc\" must look like YYYY-MM-DDThh:mm:ss";
    // Further keys are allowed as long as they are strings, so stars must come as "3", not 3. Only
    // level_numer has to be an integer, and 3.0 does not pass because it parses as floating point.
    for (const auto& [key, value] : event.items()) {
        if (key == "level_numer") {
            if (!value.is_number_integer()) return "\"event.level_numer\" must be an integer";
        } else if (!value.is_string()) {
            return "\"event." + key + "\" must be a string";
        }
    }
    return "";
}
}  // namespace

std::string EnvelopeValidator::CheckDevice(const json& device, const std::string& where) {
    // Tested here as well as in CheckEnvelope, since this method can be called on its own; `where`
    // then sets the prefix in the messages.
    if (!device.is_object()) return "\"" + where + "\" must be an object";
    return CheckStrings(device, where,
                        {"unique_id", "platform", "type", "model", "os_version", "language",
                         "device_timezone", "app_version"});
}

std::string EnvelopeValidator::CheckEnvelope(const json& body) {
    if (!body.is_object()) return "body must be a JSON object";
    // Has to finish before the lookups below: [] on a const object requires the key to exist.
    for (const char* key : {"device", "session", "event"})
        if (std::string e = CheckObject(body, key); !e.empty()) return e;
    if (std::string e = CheckDevice(body["device"], "device"); !e.empty()) return e;
    if (std::string e =
            CheckStrings(body["session"], "session",
                         {"unique_id", "os_version", "language", "device_timezone", "app_version"});
        !e.empty())
        return e;
    return CheckEvent(body["event"]);
}
