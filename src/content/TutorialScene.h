#pragma once
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"

/// "Scenes/Tutorial": the first-run training level, laid out by the map
/// data/levels/tutorial.tmj (its tiles and spikes like any level's, and a "Tutorial" object
/// layer with the hero's start, the portal, the hint triggers and the practice aliens), with
/// its hint, pause, lose and completed panels, run by a TutorialController.
void BuildTutorialScene(SceneBuild& build);

/// The start-up check of the tutorial's map under a data folder: "" when it loads and its
/// "Tutorial" layer places one hero start, one portal and a text on every hint trigger, else
/// one line naming the map and what is wrong. `alienPrefabs` receives the alien templates it
/// names, for the caller to check.
std::string CheckTutorialMap(const std::string& dataDir, std::vector<std::string>& alienPrefabs);
