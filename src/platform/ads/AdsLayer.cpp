/*
 * Holds the process-wide pointer to the current ads layer; nothing here deletes the layer that it
 * refers to.
 */
#include "platform/ads/AdsLayer.h"

#include <memory>

#include "platform/ads/HouseAdsLayer.h"

namespace {
AdsLayer* mainLayer = nullptr;
}

AdsLayer& AdsLayer::Main() {
    if (mainLayer) return *mainLayer;
    static std::unique_ptr<HouseAdsLayer> fallback = std::make_unique<HouseAdsLayer>();
    return *fallback;
}

void AdsLayer::SetMain(AdsLayer* layer) {
    mainLayer = layer;
}
