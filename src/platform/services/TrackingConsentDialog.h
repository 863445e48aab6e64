#pragma once
#include <string>

#include "platform/engine/Event.h"

/// The tracking-consent seam: asks the player whether the app may track them across other
/// companies' apps, and answers with one of four values; also the advertising attribution calls
/// that follow an accepted answer, and the advertising identifier. Whether this platform asks
/// at all is the setting "tracking_consent_required" (off on the desktop, on for mobile builds).
class TrackingConsentDialog {
  public:
    enum Answer : int { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    virtual ~TrackingConsentDialog() = default;

    /// Asks; the answer comes later through AuthorizationRequestDone (main thread).
    virtual void RequestAuthorization() = 0;
    /// Registers the app for advertising-network attribution.
    virtual void RegisterAppForAdNetworkAttribution() = 0;
    /// Updates the attribution conversion value.
    virtual void UpdateConversionValue(int value) = 0;
    /// The advertising identifier (all zeros when there is none or tracking is not allowed).
    virtual std::string AdvertisingIdentifier() const = 0;

    /// The answer of the last request.
    static inline Event<int> AuthorizationRequestDone;

    /// True when this platform asks the question ("tracking_consent_required").
    static bool PlatformAsks();

    /// The dialog the game uses: the one given to SetMain(), else a process-wide desktop
    /// dialog created on first use.
    static TrackingConsentDialog& Main();
    /// Makes `dialog` the main one; the caller keeps ownership and clears it (nullptr) first.
    static void SetMain(TrackingConsentDialog* dialog);
};
