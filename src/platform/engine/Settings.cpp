/*
 * Holds run settings in one process-wide text map; the typed getters parse what Get returns on
 * each call, so nothing is cached and a Set shows at once.
 */
#include "platform/engine/Settings.h"

#include <cstdlib>

namespace {
std::map<std::string, std::string>& Values() {
    static std::map<std::string, std::string> v;
    return v;
}
}  // namespace

std::string Settings::Get(const std::string& key, const std::string& fallback) {
    auto it = Values().find(key);
    return it == Values().end() || it->second.empty() ? fallback : it->second;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    std::string v = Get(key);
    if (v.empty()) return fallback;
    char* end = nullptr;
    double d = std::strtod(v.c_str(), &end);
    // The whole text must parse: "2.5" gives 2.5, but "12px" gives the fallback.
    return end && *end == '\0' ? d : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    std::string v = Get(key);
    if (v.empty()) return fallback;
    // Other non-empty text, "TRUE" included, is false rather than the fallback.
    return v == "1" || v == "true" || v == "yes" || v == "on";
}

void Settings::Set(const std::string& key, const std::string& value, bool force) {
    // A key stored with an empty value still counts as set here, though Get treats it as missing.
    if (!force && Has(key)) return;
    Values()[key] = value;
}

bool Settings::Has(const std::string& key) {
    return Values().count(key) > 0;
}

void Settings::Clear() {
    Values().clear();
}

const std::map<std::string, std::string>& Settings::All() {
    return Values();
}
