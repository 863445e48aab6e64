#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// The tracking-consent screen's controller: its control opens the platform's consent dialog;
/// the answer is recorded ("completedIOSRequest"), reported to product analytics and to the
/// app-analytics service, an accepted one is passed on to advertising attribution, and then the
/// main menu opens (or the tutorial level before the tutorial is completed).
class IOSTrackingController : public Component {
  public:
    /// One answer's texts: the status reported and the app-analytics event.
    struct AnswerTexts {
        const char* status;
        const char* eventName;
    };
    /// The texts of answers 0-3; nullptr for any other value.
    static const AnswerTexts* TextsFor(int status);
    /// True when the screen has to be shown: the platform asks and the question is unanswered.
    static bool ScreenNeeded();

    void OnEnable() override;
    void OnDisable() override;

    /// The screen's control.
    void ShowAppTrackingRequest();
    /// The dialog's answer.
    void OnAuthorizationRequestDone(int status);

  private:
    Subscription answers_;
    bool answered_ = false;
};
