#pragma once
#include "looks/HeroAppearance.h"
#include "platform/engine/Event.h"

/// Sits on every figure that shows the player's own look (the hero in a level, the hub's hero,
/// the looks editor's preview): draws the equipped items and weapon from the game state and
/// hands the weapon's statistics to the figure's firearm.
class PlayerAppearance : public HeroAppearance {
  public:
    /// Draws the figure (RenderPlayerAppearance).
    void Start() override;
    /// While shown, a tapped looks editor slot is put on the figure.
    void OnEnable() override;
    void OnDisable() override;

    /// Draws the whole figure from the game state: the five equipped items, the hair tint, the
    /// expressions' eyes, the equipped weapon and, on a figure with a firearm, its settings.
    /// Called again by screens after the equipped weapon changes.
    void RenderPlayerAppearance();
    /// Puts one item on the figure (a tapped item in the looks editor); the expressions' eyes
    /// are not changed until the figure is drawn again.
    void EquipLooksItem(const LooksItemParameters& looksItem);

  private:
    Subscription slotClicks_;
};
