#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

/// A ready-made hero of the first-run character choice.
class CharacterAppearance : public Component {
public:
    /// Raised when the player has chosen a hero.
    static inline Event<> ChooseCharacter;
};
