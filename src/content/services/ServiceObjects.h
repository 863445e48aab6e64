#pragma once
#include "platform/engine/Object.h"

// Templates of the long-lived service objects the boot scene creates, one after another.

/// An object "NetworkService" carrying Quorvex::Network::NetworkService.
Prefab NetworkServiceObject();
/// An object "ProductAnalytics" carrying Quorvex::ProductAnalytics::ProductAnalytics.
Prefab ProductAnalyticsObject();
/// An object "AdvertisementManager" carrying the advertisement front.
Prefab AdvertisementServiceObject();
/// An object "AttributionService" carrying AttributionFront.
Prefab AttributionServiceObject();
