#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vec2.h"

/// The key=value text that firearm descriptions carry for weapon-specific extras ("Spread=6",
/// "LampFire=#FF4020"). Pairs are separated by new lines or ';'; spaces around keys and values
/// are dropped; a later key replaces an earlier one; an entry without '=' or without a key is
/// skipped.
class FirearmMeta {
  public:
    /// Every pair of the text.
    static std::map<std::string, std::string> Parse(std::string_view text);
    /// A whole decimal number ("6", "-2"), or nullopt for anything else.
    static std::optional<int> ParseInt(std::string_view value);
    /// A colour written "#RRGGBB" or "#RRGGBBAA" (the '#' may be left out), or nullopt.
    static std::optional<Color> ParseColor(std::string_view value);
};
