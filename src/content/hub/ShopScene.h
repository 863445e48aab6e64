#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/Shop": gems exchanged for coins at five rates.
void BuildShopScene(SceneBuild& build);
