#pragma once
#include "platform/engine/Component.h"
#include "platform/services/AttributionListener.h"

/// Starts the attribution service and receives its callbacks. The developer key and app
/// identifier are settings ("attribution_dev_key", "attribution_app_id"), never in code and
/// never logged. One long-lived instance, created by the boot; a second copy destroys itself.
class AttributionFront : public Component, public AttributionListener {
  public:
    /// The live front, or nullptr.
    static inline AttributionFront* Instance = nullptr;

    /// Claims Instance; survives scene changes.
    void Awake() override;
    /// Starts the service with the key, the app id and this front as receiver, then tracking.
    void Start() override;
    /// Stops the callbacks and gives up Instance.
    void OnDestroy() override;

    // Callbacks: each is logged through the service's log function under its own tag.
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

  private:
    bool isInstance_ = false;
    bool listening_ = false;
};
