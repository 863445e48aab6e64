#pragma once
#include "platform/engine/Object.h"

/// An object "GameConfig" carrying GameConfig with the authored configurations.
Prefab GameConfigObject();
/// An object "GameController" carrying GameController with the authored collections.
Prefab GameControllerObject();
/// The no-connection message shown at the connection gate: a panel with "Connection Error"
/// and the reconnecting animation.
Prefab NoConnectionErrorMessage();
