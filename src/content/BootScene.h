#pragma once
#include "platform/engine/SceneManager.h"

/// The boot scene: the loading screen with its services and the first-run character choice.
void BuildBootScene(SceneBuild& build);
