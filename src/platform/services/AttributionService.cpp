/*
 * Picks the attribution service the game talks to and unpacks the JSON its callbacks carry. The
 * installed pointer is borrowed; the desktop fallback is built on the first Main() call that finds
 * none.
 */
#include "platform/services/AttributionService.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/services/DesktopAttributionService.h"

namespace {
AttributionService* mainService = nullptr;
}

std::map<std::string, std::string> AttributionService::JsonToMap(const std::string& json) {
    std::map<std::string, std::string> out;
    // With exceptions off, bad text yields a discarded value. {"a":"x","b":2} becomes a=x, b=2.
    auto parsed = nlohmann::json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return out;
    for (auto it = parsed.begin(); it != parsed.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return out;
}

AttributionService& AttributionService::Main() {
    if (mainService) return *mainService;
    static std::unique_ptr<DesktopAttributionService> fallback =
        std::make_unique<DesktopAttributionService>();
    return *fallback;
}

void AttributionService::SetMain(AttributionService* service) {
    mainService = service;
}
