#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/MainMenu": the hub with its lobby, planets, weapons and upgrades tabs
/// (AllInOneMenuController and the templates it copies).
void BuildMainMenuScene(SceneBuild& build);
