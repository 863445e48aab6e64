/*
 * Decides from the level, the planet, the attempt counter and a session A/B option whether an
 * interstitial is due; showing it is left to the caller.
 */
#include "monetisation/AdvertisementPolicy.h"

#include "core/GameController.h"
#include "platform/engine/Log.h"

namespace AdvertisementPolicy {

namespace {
std::string Option() {
    GameController* g = GameController::Instance;
    std::string o = g ? g->GetSessionAbTestOption(kTestName, "control") : std::string("control");
    Log::Info("Option selected " + o);
    return o;
}
}  // namespace

bool ShouldShowInterstitialAdOnContinue(int levelNumber, const std::string& planetName) {
    // Other planets are settled before the option is read, so nothing is logged for them.
    if (planetName != "Green Planet") return true;
    // Option() stands first, so its log line is written even when the level number alone would
    // decide.
    return Option() == "lots" || levelNumber > 3;
}

bool ShouldShowInterstitialAdOnRestart() {
    GameController* g = GameController::Instance;
    // No game state means no attempt counter, hence no advertisement.
    if (!g) return false;
    if (Option() == "lots") return g->levelAttemptsWithNoAds > 1;
    return g->levelAttemptsWithNoAds >= 2 && g->GetCompletedLevelsForPlanet("Green Planet") > 3;
}

bool ShouldShowInterstitialAdOnMapPlayButton() {
    return true;
}

std::string DefaultAdNetwork() {
    return "admob";
}

}  // namespace AdvertisementPolicy
