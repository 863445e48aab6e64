#pragma once
#include "platform/engine/Object.h"

// Templates of the panels a level creates on its panels layer (all full-screen, blocking
// the play under them).

/// The start-of-level panel: title, rewards, the START button (object "StartButton").
Prefab StartLevelPanelPrefab();
/// The pause overlay: title, RESUME, RESTART and EXIT buttons.
Prefab PauseOverlayPrefab();
/// The panel over a dead hero: RESTART and EXIT buttons.
Prefab LoseGamePanelPrefab();
/// The completion panel: "STAGE N COMPLETED!", the stars, HOME and RESTART buttons.
Prefab StageCompletedPanelPrefab();
