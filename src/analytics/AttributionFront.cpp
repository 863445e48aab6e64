/*
 * Hands the attribution service its two settings and logs what it reports back. Awake() decides
 * whether this copy is the live one, and Start() and OnDestroy() act on that result, so a
 * duplicate neither starts the service nor clears Instance.
 */
#include "analytics/AttributionFront.h"

#include "platform/engine/SingleInstance.h"

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Settings.h"
#include "platform/services/AttributionService.h"

void AttributionFront::Awake() {
    isInstance_ = ClaimSingleInstance(this, Instance);
}

void AttributionFront::Start() {
    if (!isInstance_) return;
    std::string devKey = Settings::Get("attribution_dev_key");
    std::string appId = Settings::Get("attribution_app_id");
    // A missing setting only produces a warning that names it; the service is still started with
    // the empty value.
    if (devKey.empty())
        Log::Warning("Attribution developer key is not set (\"attribution_dev_key\")");
    if (appId.empty()) Log::Warning("Attribution app id is not set (\"attribution_app_id\")");
    AttributionService& service = AttributionService::Main();
    service.Start(devKey, appId, this);
    // Set once the service has this object as its listener, so that OnDestroy() removes it only if
    // Start() got this far.
    listening_ = true;
    service.StartTracking();
}

void AttributionFront::OnDestroy() {
    // The service holds a pointer to this object, so it has to be withdrawn before the object is
    // gone.
    if (listening_) AttributionService::Main().RemoveListener(this);
    if (isInstance_) Instance = nullptr;
}

void AttributionFront::onConversionDataSuccess(const std::string& conversionData) {
    AttributionService::Main().Log("onConversionDataSuccess", conversionData);
    // Read into a map as received; the game has no use for its members yet.
    auto data = AttributionService::JsonToMap(conversionData);
    (void)data;
}

void AttributionFront::onConversionDataFail(const std::string& error) {
    AttributionService::Main().Log("onConversionDataFail", error);
}

void AttributionFront::onAppOpenAttribution(const std::string& attributionData) {
    AttributionService::Main().Log("onAppOpenAttribution", attributionData);
    auto data = AttributionService::JsonToMap(attributionData);
    (void)data;
}

void AttributionFront::onAppOpenAttributionFailure(const std::string& error) {
    AttributionService::Main().Log("onAppOpenAttributionFailure", error);
}
