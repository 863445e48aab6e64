#pragma once
#include "platform/engine/Object.h"

/// Builds the hero's figure on parent: the kit character (its rig under the child
/// "Animation") and a PlayerAppearance with the authored weapons and looks catalogue, which
/// draws the player's look when it starts. The figure faces right with its feet 1.2 units
/// below parent. A firearm component set as the appearance's `customFirearm` before then gets
/// the equipped weapon's settings.
void BuildHeroFigure(Object& parent);
