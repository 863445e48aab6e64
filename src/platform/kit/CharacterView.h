#pragma once
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/Graphic.h"

class Character;

/// Shows a kit character inside a UI box (menus, the hero choice, editors' previews), since
/// UI draws over the world. The box shows viewHeight world units of the figure from top to
/// bottom, centred on `focus` (in the figure's own units from its root). Taking a character
/// stops it being drawn in the world, so it is never seen twice.
class CharacterView : public Graphic {
  public:
    Ref<Character> character;
    /// World units of the figure the box's height shows.
    float viewHeight = 2.8f;
    /// The figure point (from its root, unscaled) drawn at the box's centre.
    Vec2 focus{0.0f, -0.05f};

    CharacterView();
    void OnEnable() override;
    /// Takes the character off the world before the frame is drawn (it may be set late).
    void LateUpdate() override;
    void DrawUi(Renderer& renderer, const Rect& screenRect, float scale) override;
};
