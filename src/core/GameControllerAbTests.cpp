// The A/B-test members of GameController: the per-run option store and the options request.
#include "core/AbTestChannel.h"
#include "core/GameController.h"
#include "platform/engine/Log.h"

std::string GameController::GetSessionAbTestOption(const std::string& testName,
                                                   const std::string& defaultOption) const {
    auto it = currentSessionTests.find(testName);
    return it == currentSessionTests.end() ? defaultOption : it->second;
}

void GameController::SetSessionAbTestOption(const std::string& testName,
                                            const std::string& option) {
    currentSessionTests[testName] = option;
}

Routine GameController::RequestAbTestOptions(std::vector<std::string> testNames) {
    // The request carries the country, so give its lookup up to 150 x 0.1 s.
    auto countryKnown = [] {
        return AbTestChannel::sender && AbTestChannel::sender->CountryKnown();
    };
    for (int i = 0; !countryKnown() && i < kAbTestCountryWaits; ++i)
        co_await WaitForSecondsRealtime{0.1};
    if (!AbTestChannel::sender) {
        Log::Warning("A/B options not requested: product analytics is not running");
        co_return;
    }
    AbTestChannel::sender->RequestOptions(testNames);
}
