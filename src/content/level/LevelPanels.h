#pragma once
#include <string>

#include "platform/engine/Object.h"

// Templates of the panels a level creates (all full-screen, blocking the play under them).
// Every button works by touch and mouse, and by keys and pad: previous/next move the focus,
// Enter or the pad's south button presses, Escape or the east button takes the way out.

/// The start-of-level panel: title, rewards, the START button and the start bonus.
Prefab StartLevelPanelPrefab();
/// The pause overlay: title, RESUME, RESTART and EXIT buttons.
Prefab PauseOverlayPrefab();
/// The last chance over a dead hero: continue by advertisement or 5 gems, restart, exit.
Prefab LoseGamePanelPrefab();
/// Game over after the third continue: EXIT only.
Prefab LoseGameSecondPrefab();
/// A title, a text and OK (an advertisement that could not be shown).
Prefab InformPopupPrefab();
/// The rewards of a completed level: COLLECT or 2X for a rewarded advertisement.
Prefab StageRewardsPanelPrefab();
/// The burst played over the rewards when they are collected or doubled.
Prefab StageRewardsParticleSystemPrefab();
/// "STAGE N COMPLETED!", the stars, and next stage, restart, home, looks, weapons, upgrades.
Prefab StageCompletedPanelPrefab();
/// A hint that a guided step waits in the hub, with one button back to it.
Prefab TutorialHintPanelPrefab(const std::string& name, const std::string& title,
                               const std::string& text);
