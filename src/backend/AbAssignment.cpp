#include "backend/AbAssignment.h"

#include <cstdint>

namespace {
// FNV-1a: fixed by definition, unlike std::hash, so assignments survive rebuilds.
uint64_t Fnv1a(const std::string& text, uint64_t hash) {
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}
}  // namespace

const std::map<std::string, std::vector<std::string>>& AbAssignment::DefaultTests() {
    static const std::map<std::string, std::vector<std::string>> tests = {
        {"04_2023_ads_lots_or_control", {"lots", "control"}},
    };
    return tests;
}

std::string AbAssignment::Pick(const std::vector<std::string>& options, const std::string& deviceId,
                               const std::string& testName) {
    if (options.empty()) return "";
    uint64_t h = Fnv1a(testName, 0xcbf29ce484222325ull);
    h = Fnv1a(std::string(1, '\0'), h);  // so ("ab", "c") and ("a", "bc") differ
    h = Fnv1a(deviceId, h);
    // Final mix: FNV's low bits alone split similar ids poorly.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return options[h % options.size()];
}
