#pragma once
#include <string>

/// When an interstitial is worth showing, read from the game state's attempt counter
/// (`levelAttemptsWithNoAds`) and the A/B option "04_2023_ads_lots_or_control" ("lots" or
/// "control", default "control"). Each question that reads the option logs
/// "Option selected " + the option.
namespace AdvertisementPolicy {

/// Continuing from a completed level to the map: always off "Green Planet"; there with "lots"
/// or from level 4 on.
bool ShouldShowInterstitialAdOnContinue(int levelNumber, const std::string& planetName);
/// Restarting a level (after its attempt was counted): with "lots" more than 1 attempt;
/// otherwise at least 2 attempts and more than 3 levels of "Green Planet" completed.
bool ShouldShowInterstitialAdOnRestart();
/// Starting a level from the map: always.
bool ShouldShowInterstitialAdOnMapPlayButton();
/// The network reported with every impression.
std::string DefaultAdNetwork();

inline constexpr const char* kTestName = "04_2023_ads_lots_or_control";

}  // namespace AdvertisementPolicy
