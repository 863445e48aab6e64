#pragma once
#include <string>

/// The boot scene's path; it is loaded first and never by path from game code.
inline const std::string kBootScenePath = "Scenes/Boot";

/// Registers every scene of the game with SceneManager.
void RegisterScenes();
