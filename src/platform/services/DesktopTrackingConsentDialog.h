#pragma once
#include <vector>

#include "platform/engine/Object.h"
#include "platform/services/TrackingConsentDialog.h"

/// The desktop's consent dialog: an in-game pop-up over the active scene with the question and
/// two answers ("Don't allow" answers denied, "Allow" authorized). The attribution
/// calls are only logged; the desktop has no advertising identifier.
class DesktopTrackingConsentDialog : public TrackingConsentDialog {
  public:
    void RequestAuthorization() override;
    void RegisterAppForAdNetworkAttribution() override;
    void UpdateConversionValue(int value) override;
    std::string AdvertisingIdentifier() const override;

    /// The pop-up while it is shown ("TrackingConsentDialog" with the buttons "Box/Allow" and
    /// "Box/DontAllow"), else nullptr.
    Object* Shown() const { return dialog_.Get(); }
    /// Answers as a press of one of the buttons would.
    void Answer(int answer);

    bool registeredForAttribution = false;
    int conversionValue = -1;

  private:
    Ref<Object> dialog_;
    /// The buttons' handlers; they end with the buttons.
    std::vector<Subscription> answers_;
};
