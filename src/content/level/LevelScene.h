#pragma once
#include <string>

#include "platform/engine/Event.h"

class SceneBuild;

/// Raised with the reason (one line naming the map file) when the selected level cannot be
/// built; the scene then holds only a return to "Scenes/MainMenu". A scripted run ends on it.
extern Event<const std::string&> LevelRefused;

/// Builds "Scenes/Level": the level controller with its authored references (camera, portal,
/// heads-up display, controls, panels layer and the templates it copies); the controller
/// builds the level itself from the game state when the scene starts. A level whose terrain
/// cannot be built is refused (see LevelRefused).
void BuildLevelScene(SceneBuild& build);
