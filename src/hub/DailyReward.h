#pragma once
#include <functional>

#include "actors/audio/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class Image;

/// The once-a-day greeting of the hub: 500 coins and 1 gem, or 1000 coins and 2 gems after a
/// rewarded advertisement watched to the end. Lives on the daily reward pop-up's root; the hub
/// asks ShowDailyReward() once per opening and, when it answers true, calls Show().
///
/// The advertisement is the hub's: `isRewardedAdReady` and `showRewardedAd` are set by whoever
/// builds the pop-up, and the hub calls OnRewardAdShown() when the ads front reports a rewarded
/// video watched to the end.
class DailyRewardController : public Component {
  public:
    static constexpr const char* kDateKey = "next_daily_reward_date";
    static constexpr int kCoins = 500;
    static constexpr int kGems = 1;
    static constexpr int kCoins2X = 1000;
    static constexpr int kGems2X = 2;

    // Authored references.
    Ref<Object> dailyRewardPopup;    ///< the pop-up (this object unless set)
    Ref<Image> dailyReward2XButton;  ///< the 2X control's image
    std::string buttonYellow;        ///< 2X sprite once an advertisement is ready
    std::string buttonGrey;          ///< 2X sprite until then
    AudioClip collectSound;
    Ref<Object> playerGroup;  ///< the hero figure, hidden while the pop-up shows

    /// Asked every frame of the 2X routine; unset counts as "no advertisement".
    std::function<bool()> isRewardedAdReady;
    /// Starts a rewarded advertisement (does nothing when none is available).
    std::function<void()> showRewardedAd;
    /// The hub's refresh after a reward was granted.
    std::function<void()> onRewardGranted;

    /// A 2X request waits for a completed advertisement.
    bool rewardVideoForDailyRewardRequested = false;

    /// The due check: true at the first call of a calendar day after a day with a call. Always
    /// moves the stored date on to tomorrow, so call it once per hub opening, never to peek.
    static bool ShowDailyReward();

    /// Shows the pop-up, hides the hero and starts the 2X control routine.
    void Show();
    /// The three controls of the pop-up.
    void CollectDailyReward();
    void CollectDailyReward2X();
    void CloseDailyReward();
    /// A rewarded advertisement was watched to the end: pays double when 2X asked for it.
    void OnRewardAdShown();

    bool IsShown() const;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    Subscription adWatched_;
    Routine SetDailyRewardButtonSprite();
    void Grant(int coins, int gems);
    void Hide();
};
