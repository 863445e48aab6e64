#pragma once

class SceneBuild;

/// Builds "Scenes/Level": the level controller with its authored references (camera, portal,
/// heads-up display, controls, panels layer and the templates it copies); the controller
/// builds the level itself from the game state when the scene starts.
void BuildLevelScene(SceneBuild& build);
