#pragma once

class Object;
class PlayController;

/// The level's screen layers, wired into the level controller's authored references.
namespace LevelHud {

/// The top bar's height on the HUD's 720-high reference canvas: the view's top this tall is
/// hidden behind it.
inline constexpr float kTopBarHeight = 56.0f;
inline constexpr float kReferenceHeight = 720.0f;

/// "HUDCanvas": the top bar (level name, coins, gems, pause, the progress bar with its
/// marker and distances) and the help-note banner.
Object* BuildHud(PlayController& controller);
/// "MainCanvas": the panels layer with the scene-loading and advertisement covers, and the
/// top-most "GateCanvas" whose "CanvasPanel" holds the no-connection message.
Object* BuildPanelsLayer(PlayController& controller);

}  // namespace LevelHud
