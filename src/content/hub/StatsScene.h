#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/Stats": the player's progress and the equipped weapon beside the hero figure.
void BuildStatsScene(SceneBuild& build);
