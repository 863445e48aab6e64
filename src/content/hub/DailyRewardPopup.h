#pragma once
#include <functional>

#include "platform/engine/Object.h"

class DailyRewardController;

/// Builds the daily reward pop-up under parent, hidden, and returns its controller. The hub
/// sets the controller's `playerGroup`, `isRewardedAdReady`, `showRewardedAd` and
/// `onRewardGranted`, and calls Show() when DailyRewardController::ShowDailyReward() says so.
DailyRewardController* BuildDailyRewardPopup(Object& parent);
