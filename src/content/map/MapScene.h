#pragma once
#include "platform/engine/SceneManager.h"

/// "Scenes/MapScene": the selected planet's levels on a path over pages of seven
/// (Map::MapController with its page, level item and teaser templates).
void BuildMapScene(SceneBuild& build);
