#pragma once
#include "platform/engine/SceneManager.h"

/// The classic menu screens: no screen of the current flow opens them; `--scene PATH` does.
/// "Scenes/ClassicMainMenu": the classic main menu with its planet list.
void BuildClassicMainMenuScene(SceneBuild& build);
/// "Scenes/SelectLevel": the selected planet's levels in a row, with their rewards.
void BuildSelectLevelScene(SceneBuild& build);
/// "Scenes/WeaponsEditor": weapons with one overall level each.
void BuildWeaponsEditorScene(SceneBuild& build);
/// "Scenes/LooksEditor": the classic looks editor (armour, heads, hair).
void BuildClassicLooksEditorScene(SceneBuild& build);
