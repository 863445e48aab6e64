#pragma once
#include "core/ConfigRecords.h"
#include "platform/engine/Component.h"

/// Holds the active backend configuration. Lives in the boot scene, survives scene changes;
/// a second copy removes itself.
class GameConfig : public Component {
  public:
    /// The active configuration; empty until this holder has started.
    Quorvex::Config::Config config;
    /// Authored alternative for development; nothing selects it.
    Quorvex::Config::Config devConfig;
    /// Authored production configuration; becomes `config` at start.
    Quorvex::Config::Config prodConfig;

    /// True once `config` has been set.
    static inline bool IsInitialized = false;
    /// The single live holder.
    static inline GameConfig* Instance = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool isInstance_ = false;
};
