#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/MainMenu": the hub. For now its header with coins, gems and the session count.
void BuildMainMenuScene(SceneBuild& build);
