#include "core/GameConfig.h"

#include "platform/engine/Object.h"

void GameConfig::Awake() {
    Object::DontDestroyOnLoad(&GetObject());
    if (Instance == nullptr) {
        Instance = this;
        isInstance_ = true;
    } else {
        Object::Destroy(&GetObject());
    }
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
