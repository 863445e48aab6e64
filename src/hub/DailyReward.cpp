/*
 * Checks a stored due date to decide whether today's reward is owed, then runs the pop-up that
 * pays it. Both ways of collecting end in Grant: the plain control pays at once, while 2X only
 * records a request and starts an advertisement. The payment then follows when a watched video is
 * reported while that request is pending. Paying or closing clears the request, so videos watched
 * for other purposes pay nothing here.
 */
#include "hub/DailyReward.h"

#include "actors/audio/AudioSource.h"
#include "actors/audio/SoundSettingsLink.h"
#include "core/GameController.h"
#include "hub/DailyRewardClock.h"
#include "monetisation/AdvertisementManager.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Image.h"

bool DailyRewardController::ShowDailyReward() {
    using namespace std::chrono;
    const year_month_day today = DailyRewardClock::Current().Today();
    // Adding the day through sys_days carries over month and year ends: 01/31 becomes 02/01.
    const std::string tomorrow = DailyRewardClock::Format(sys_days(today) + days(1));
    KeyValueStore& store = KeyValueStore::Main();
    // A missing entry reads as tomorrow, so the very first call is not due. If that call falls on
    // 03/01 it stores 03/02; the first call on 03/02 is due and stores 03/03, which makes a second
    // call that day not due.
    const std::string stored = store.GetString(kDateKey, tomorrow);
    store.SetString(kDateKey, tomorrow);
    store.Save();
    const auto due = DailyRewardClock::Parse(stored);
    if (!due) {
        // A damaged entry costs one day at most: tomorrow's date is already written over it.
        Log::Warning("Daily reward date \"" + stored + "\" is not MM/dd/yyyy; no reward today");
        return false;
    }
    // Later days count too: a stored 03/02 first read on 03/05 is due once, and missed days do not
    // add up.
    return sys_days(today) >= sys_days(*due);
}

void DailyRewardController::Awake() {
    if (!dailyRewardPopup) dailyRewardPopup = &GetObject();
}

void DailyRewardController::OnEnable() {
    adWatched_ =
        AdvertisementManager::RewardedVideoViewedEvent.Subscribe([this] { OnRewardAdShown(); });
}

void DailyRewardController::OnDisable() {
    adWatched_ = {};
}

bool DailyRewardController::IsShown() const {
    Object* popup = dailyRewardPopup.Get();
    return popup && popup->ActiveSelf();
}

void DailyRewardController::Show() {
    if (Object* popup = dailyRewardPopup.Get()) popup->SetActive(true);
    if (Object* group = playerGroup.Get()) group->SetActive(false);
    StartRoutine(SetDailyRewardButtonSprite());
}

Routine DailyRewardController::SetDailyRewardButtonSprite() {
    if (Image* image = dailyReward2XButton.Get()) image->sprite = buttonGrey;
    // The control stays pressable while grey: pressing it with no advertisement does nothing.
    while (!(isRewardedAdReady && isRewardedAdReady())) co_await NextFrame{};
    if (Image* image = dailyReward2XButton.Get()) image->sprite = buttonYellow;
}

void DailyRewardController::Hide() {
    if (Object* popup = dailyRewardPopup.Get()) popup->SetActive(false);
    if (Object* group = playerGroup.Get()) group->SetActive(true);
}

void DailyRewardController::Grant(int coins, int gems) {
    if (GameController* g = GameController::Instance) {
        g->availableCoins(g->availableCoins() + coins);
        g->availableGems(g->availableGems() + gems);
    }
    Hide();
    // At the effects volume like every other sound, so a player who muted effects is not
    // startled by this one.
    Camera* cam = Camera::Main();
    AudioSource::PlayClipAtPoint(collectSound, cam ? cam->Position() : Vec2{},
                                 SoundSettingsLink::EffectsVolume());
    // Runs after the balances have changed and the pop-up is hidden, so a refresh here reads the
    // new amounts.
    if (onRewardGranted) onRewardGranted();
}

void DailyRewardController::CollectDailyReward() {
    // Drops a pending 2X request, so a video that finishes later cannot pay on top of this.
    rewardVideoForDailyRewardRequested = false;
    Grant(kCoins, kGems);
}

void DailyRewardController::CollectDailyReward2X() {
    // Set before the advertisement starts, so a report arriving during the call itself is still
    // paid.
    rewardVideoForDailyRewardRequested = true;
    if (showRewardedAd) showRewardedAd();
}

void DailyRewardController::OnRewardAdShown() {
    if (!rewardVideoForDailyRewardRequested) return;
    // Cleared before paying, so a second report of the same video finds no request and pays
    // nothing.
    rewardVideoForDailyRewardRequested = false;
    Grant(kCoins2X, kGems2X);
}

void DailyRewardController::CloseDailyReward() {
    rewardVideoForDailyRewardRequested = false;
    Hide();
}
