#pragma once
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Button;
class Text;

/// The full-screen card of a house advertisement, with its countdown in real time (it runs
/// while the game is stopped under a panel). An interstitial can be closed once
/// `closableAfterSeconds` have passed; a rewarded one pays when its countdown reaches 0 and can
/// be closed before that without the reward. Its art is authored content; the card only
/// counts, shows the count and reports the end once.
class HouseAdCard : public Component {
  public:
    enum class Kind { Interstitial, Rewarded };

    Kind kind = Kind::Interstitial;
    /// Interstitial: seconds until the close button works. Rewarded: seconds to watch.
    double seconds = 3.0;
    Ref<Text> countdownText;
    Ref<Text> kindText;
    Ref<Button> closeButton;
    /// Runs once when the card goes: true when a rewarded card was watched to the end.
    std::function<void(bool watched)> finished;

    /// Starts the countdown with the kind and seconds set (at once, so the card is right from
    /// its first frame; Start does it otherwise).
    void Begin();
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// The close button's action (bound by the card's art): ends an interstitial once it may be
    /// closed; ends a rewarded card early, without the reward.
    void Close();
    /// Seconds left on the countdown.
    double SecondsLeft() const { return left_; }
    bool CanClose() const;

  private:
    void Finish(bool watched);
    void ShowCount();
    double left_ = 0.0;
    bool started_ = false;
    bool done_ = false;
};
