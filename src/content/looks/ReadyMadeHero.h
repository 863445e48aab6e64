#pragma once
#include "looks/CharacterName.h"
#include "platform/engine/Object.h"

namespace ChooseYourHero {
class CharacterAppearance;
}

/// Builds a ready-made hero of the first-run choice on parent: the kit character and its
/// CharacterAppearance (with the authored records), drawn when it starts. Returns the
/// appearance, whose SelectCharacter the hero's choose control calls.
ChooseYourHero::CharacterAppearance* BuildReadyMadeHero(Object& parent,
                                                        ChooseYourHero::CharacterName name);
