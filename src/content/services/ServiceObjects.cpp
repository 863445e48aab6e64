/*
 * Describes four service objects as templates, each pairing an object name with a function that
 * adds one component to the root it is given. Calling these functions creates no service yet: the
 * component is added when the stored function runs. The lambdas capture nothing, so a template
 * holds no reference to the call that made it.
 */
#include "content/services/ServiceObjects.h"

#include "analytics/AttributionFront.h"
#include "analytics/ProductAnalytics.h"
#include "monetisation/AdvertisementManager.h"
#include "network/NetworkService.h"

Prefab NetworkServiceObject() {
    return Prefab{"NetworkService",
                  [](Object& root) { root.AddComponent<Quorvex::Network::NetworkService>(); }};
}

Prefab ProductAnalyticsObject() {
    return Prefab{"ProductAnalytics", [](Object& root) {
                      root.AddComponent<Quorvex::ProductAnalytics::ProductAnalytics>();
                  }};
}

Prefab AdvertisementServiceObject() {
    return Prefab{"AdvertisementManager",
                  [](Object& root) { root.AddComponent<AdvertisementManager>(); }};
}

Prefab AttributionServiceObject() {
    return Prefab{"AttributionService",
                  [](Object& root) { root.AddComponent<AttributionFront>(); }};
}
