/*
 * Decides when a house advertisement is ready and runs its card from creation to the caller's
 * callback. Each kind has a slot that Load fills or leaves empty by the fill rate; the
 * availability checks retry an empty slot, and a show empties it and refills it when the card
 * ends. Both kinds share showing_, so one card at a time is on screen. The card's callback
 * captures this layer, which must therefore outlive the card.
 */
#include "platform/ads/HouseAdsLayer.h"

#include <algorithm>
#include <cstdlib>

#include "platform/ads/HouseAdCard.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

double HouseAdsLayer::FillRate(const std::string& setting) {
    if (setting.empty() || setting == "always") return 1.0;
    if (setting == "never") return 0.0;
    char* end = nullptr;
    const double rate = std::strtod(setting.c_str(), &end);
    // The whole text must be a number: "0.5x" stops at the x and is refused.
    if (end == setting.c_str() || *end != '\0') {
        Log::Warning("ads_ready \"" + setting + "\" is not always, never or a fill rate; always");
        return 1.0;
    }
    return std::clamp(rate, 0.0, 1.0);
}

void HouseAdsLayer::Initialise() {
    // Every front created initialises the layer; the first one loads.
    if (initialised_) return;
    initialised_ = true;
    // The rate must be known before the two loads below, which decide by it.
    fillRate_ = FillRate(Settings::Get("ads_ready", "always"));
    Load(interstitial_);
    Load(rewarded_);
}

void HouseAdsLayer::Load(Slot& slot) {
    // Certain answers draw nothing, so they leave the random sequence as it was.
    bool filled = fillRate_ >= 1.0 ? true : fillRate_ <= 0.0 ? false : Random::Value() < fillRate_;
    slot.loaded = filled;
    slot.retryAt = filled ? -1.0 : Time::realtimeSinceStartup + kRetrySeconds;
}

bool HouseAdsLayer::Available(Slot& slot) {
    if (!initialised_) Initialise();
    // Retries happen only when someone asks: a load that failed at 12 s is drawn again by the
    // first check at 17 s or later.
    if (!slot.loaded && slot.retryAt >= 0.0 && Time::realtimeSinceStartup >= slot.retryAt)
        Load(slot);
    return slot.loaded && !showing_ && card_;
}

bool HouseAdsLayer::IsInterstitialAvailable() {
    return Available(interstitial_);
}

bool HouseAdsLayer::IsRewardedAvailable() {
    return Available(rewarded_);
}

void HouseAdsLayer::ShowInterstitial(std::function<void()> closed) {
    if (!IsInterstitialAvailable()) {
        if (closed) closed();
        return;
    }
    // A loaded slot has retryAt at -1, so checks made during the show cannot refill it; the Load
    // in the callback does.
    interstitial_.loaded = false;
    ShowCard(false, [this, closed = std::move(closed)](bool) {
        Load(interstitial_);
        if (closed) closed();
    });
}

void HouseAdsLayer::ShowRewarded(std::function<void(bool watched)> done) {
    if (!IsRewardedAvailable()) {
        if (done) done(false);
        return;
    }
    rewarded_.loaded = false;
    ShowCard(true, [this, done = std::move(done)](bool watched) {
        Load(rewarded_);
        if (done) done(watched);
    });
}

void HouseAdsLayer::ShowCard(bool rewarded, std::function<void(bool)> done) {
    Object* card = Object::Instantiate(card_);
    auto* c = card->GetComponent<HouseAdCard>();
    if (!c) {
        Log::Warning("The house advertisement card has no HouseAdCard; nothing shown");
        Object::Destroy(card);
        if (done) done(false);
        return;
    }
    showing_ = true;
    c->kind = rewarded ? HouseAdCard::Kind::Rewarded : HouseAdCard::Kind::Interstitial;
    c->seconds = rewarded ? kRewardedSeconds : kInterstitialClosableAfter;
    c->finished = [this, done = std::move(done)](bool watched) {
        // Cleared before the caller is told, so its callback can already find or show the next
        // advertisement.
        showing_ = false;
        if (done) done(watched);
    };
    // Begin copies the seconds and writes the texts, so kind and seconds have to be set first.
    c->Begin();
    Log::Info(std::string("House advertisement shown: ") +
              (rewarded ? "rewarded" : "interstitial"));
}
