/*
 * Claims the single instance in Awake and publishes the production configuration in Start. A copy
 * that lost the claim leaves the shared state alone, also when destroyed.
 */
#include "core/GameConfig.h"

#include "platform/engine/SingleInstance.h"

#include "platform/engine/Object.h"

void GameConfig::Awake() {
    isInstance_ = ClaimSingleInstance(this, Instance);
}

void GameConfig::Start() {
    if (!isInstance_) return;
    config = prodConfig;
    IsInitialized = true;
}

void GameConfig::OnDestroy() {
    if (isInstance_) {
        Instance = nullptr;
        IsInitialized = false;
    }
}
