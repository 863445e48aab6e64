/*
 * Carries the consent answer from the platform's dialog to its storage, its reports and the next
 * scene. One method opens the dialog, and the answer comes back through an event that is
 * subscribed to while the component is enabled. The first answer sets a flag that turns later ones
 * away, so storing, reporting and loading happen once per component.
 */
#include "monetisation/TrackingConsent.h"

#include "analytics/ProductAnalytics.h"
#include "analytics/StaticAnalyticsEvents.h"
#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/services/TrackingConsentDialog.h"
#include "platform/store/KeyValueStore.h"

// The status is the row index, so 2 gives the DENIED row. The table is static, so the returned
// pointer stays valid after the call.
const IOSTrackingController::AnswerTexts* IOSTrackingController::TextsFor(int status) {
    static constexpr AnswerTexts kTexts[] = {
        {"NOT_DETERMINED", "not_determined_app_tracking_transparency"},
        {"RESTRICTED", "restricted_app_tracking_transparency"},
        {"DENIED", "denied_app_tracking_transparency"},
        {"AUTHORIZED", "accepted_app_tracking_transparency"}};
    if (status < 0 || status > 3) return nullptr;
    return &kTexts[status];
}

bool IOSTrackingController::ScreenNeeded() {
    if (!TrackingConsentDialog::PlatformAsks()) return false;
    return KeyValueStore::Main().GetInt("completedIOSRequest", 0) == 0;
}

void IOSTrackingController::OnEnable() {
    answers_ = TrackingConsentDialog::AuthorizationRequestDone.Subscribe(
        [this](int status) { OnAuthorizationRequestDone(status); });
}

void IOSTrackingController::OnDisable() {
    // The handler captures this component, so the subscription is given up when the component is
    // disabled.
    answers_.Reset();
}

void IOSTrackingController::ShowAppTrackingRequest() {
    TrackingConsentDialog::Main().RequestAuthorization();
}

void IOSTrackingController::OnAuthorizationRequestDone(int status) {
    if (answered_) return;  // the screen leaves on the first answer
    answered_ = true;
    // Without a game controller the flag is written directly, under the key that ScreenNeeded
    // reads.
    if (GameController* game = GameController::Instance)
        game->SetCompletedIOSRequest();
    else
        KeyValueStore::Main().SetInt("completedIOSRequest", 1);

    TrackingConsentDialog& dialog = TrackingConsentDialog::Main();
    if (const AnswerTexts* texts = TextsFor(status)) {
        Log::Info(std::string("AuthorizationStatus: ") + texts->status);
        if (auto* analytics = Quorvex::ProductAnalytics::ProductAnalytics::Instance)
            analytics->RespondToAppTrackingTransparency(texts->status);
        if (status == TrackingConsentDialog::Authorized) {
            dialog.RegisterAppForAdNetworkAttribution();
            dialog.UpdateConversionValue(3);
        }
        StartRoutine(
            CustomAnalytics::StaticAnalyticsEvents::RegisterEventRoutine(texts->eventName));
    }
    Log::Info("IDFA: " + dialog.AdvertisingIdentifier());

    // A status outside 0-3 skips the reports above but still reaches this point, so the player
    // moves on whatever the answer was.
    const bool tutorialDone = KeyValueStore::Main().GetInt("completedTutorial", 0) != 0;
    SceneManager::LoadSceneAsync(tutorialDone ? "Scenes/MainMenu" : "Scenes/Tutorial");
}
