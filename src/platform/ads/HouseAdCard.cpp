/*
 * Counts an advertisement card down and reports its end through one callback. Begin fills the
 * countdown, Update lowers it, and both Update and Close end the card through Finish, while
 * OnDestroy covers a card that is removed before either did. These paths share done_, which keeps
 * the report to one.
 */
#include "platform/ads/HouseAdCard.h"

#include <cmath>
#include <string>

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

void HouseAdCard::Start() {
    if (!started_) Begin();
}

void HouseAdCard::Begin() {
    started_ = true;
    left_ = seconds;
    if (Text* t = kindText.Get())
        t->text = kind == Kind::Rewarded ? "WATCH TO EARN YOUR REWARD" : "ADVERTISEMENT";
    ShowCount();
}

bool HouseAdCard::CanClose() const {
    return kind == Kind::Rewarded || left_ <= 0.0;
}

void HouseAdCard::Update() {
    if (done_ || !started_) return;
    // Real time: the game is usually stopped under the panel that asked for the card.
    left_ = std::max(0.0, left_ - static_cast<double>(Time::unscaledDeltaTime));
    ShowCount();
    if (kind == Kind::Rewarded && left_ <= 0.0) Finish(true);
}

void HouseAdCard::ShowCount() {
    // Rounds up: 2.1 seconds left reads as 3, and 0 appears only when the wait is really over.
    const int whole = static_cast<int>(std::ceil(left_));
    if (Text* t = countdownText.Get()) {
        if (kind == Kind::Rewarded)
            t->text = whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned";
        else
            t->text = whole > 0 ? "Close in " + std::to_string(whole) : "";
    }
    if (Button* b = closeButton.Get()) b->SetInteractable(CanClose());
}

void HouseAdCard::Close() {
    if (done_ || !CanClose()) return;
    Finish(kind == Kind::Rewarded && left_ <= 0.0);
}

void HouseAdCard::Finish(bool watched) {
    if (done_) return;
    // Set before Destroy and the callback, so a later OnDestroy or Close finds the card already
    // ended and reports nothing.
    done_ = true;
    Object::Destroy(&GetObject());
    if (auto f = std::move(finished)) f(watched);
}

void HouseAdCard::OnDestroy() {
    // Gone with its scene before it ended: the advertisement is over, unrewarded.
    if (!done_) {
        done_ = true;
        if (auto f = std::move(finished)) f(false);
    }
}
