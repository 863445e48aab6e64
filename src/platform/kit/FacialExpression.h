#pragma once
#include <string>

#include "platform/kit/KitSprite.h"

/// A named face the character can make: the eyes it shows while it is on.
struct FacialExpression {
    /// "Default", "Angry", "Dead", ...
    std::string name;
    /// The eyes image; with no path the eyes part is left as it is.
    KitSprite eyes;
};
