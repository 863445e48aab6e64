// The A/B-test members of GameController: the per-run option store and the options request.
#include "analytics/ProductAnalytics.h"
#include "core/GameController.h"
#include "network/NetworkService.h"
#include "platform/engine/Log.h"

using Quorvex::Network::NetworkService;
using Quorvex::Network::Request;
using Quorvex::ProductAnalytics::ProductAnalytics;

// An unknown test yields the caller's default and stores nothing, so a later answer can still take
// effect.
std::string GameController::GetSessionAbTestOption(const std::string& testName,
                                                   const std::string& defaultOption) const {
    auto it = currentSessionTests.find(testName);
    return it == currentSessionTests.end() ? defaultOption : it->second;
}

void GameController::SetSessionAbTestOption(const std::string& testName,
                                            const std::string& option) {
    // Adds the test or replaces the option it already had.
    currentSessionTests[testName] = option;
}

// The names are taken by value because the routine suspends, and a reference could outlive the
// caller's vector.
Routine GameController::RequestAbTestOptions(std::vector<std::string> testNames) {
    // The request carries the country, so give its lookup up to 150 x 0.1 s.
    auto countryKnown = [] {
        return ProductAnalytics::Instance && !ProductAnalytics::Instance->deviceCountry.empty();
    };
    // countryKnown() is also false while there is no analytics instance, so in that case the full
    // 15 s pass before the warning below.
    for (int i = 0; !countryKnown() && i < ProductAnalytics::kCountryWaits; ++i)
        co_await WaitForSecondsRealtime{0.1};

    // Both pointers are read after the last suspension, since either object may come or go during
    // the wait. Nothing below suspends, so they are not read again.
    ProductAnalytics* analytics = ProductAnalytics::Instance;
    NetworkService* network = NetworkService::Instance;
    if (!analytics || !network) {
        Log::Warning(std::string("A/B options not requested: ") +
                     (analytics ? "the network service" : "product analytics") + " is not running");
        co_return;
    }
    for (const std::string& test : testNames) {
        nlohmann::ordered_json body;
        body["name"] = test;
        // If the wait ran out, the device object carries a null country and the request is sent
        // all the same.
        body["device"] = analytics->DeviceInfo();
        network->AddRequestToQueue(Request("/api/ab-test/v2", std::move(body), "POST",
                                           &NetworkService::AbTestRequestSuccess,
                                           Quorvex::Network::RequestContext{{"testName", test}}));
    }
}
