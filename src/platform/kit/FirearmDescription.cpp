/*
 * Reads typed values out of Meta through FirearmMeta. Nothing is cached, so each getter parses the
 * whole string again and sees edits at once.
 */
#include "platform/kit/FirearmDescription.h"

#include "platform/kit/FirearmMeta.h"

std::map<std::string, std::string> FirearmDescription::MetaValues() const {
    return FirearmMeta::Parse(Meta);
}

std::optional<std::string> FirearmDescription::GetMeta(std::string_view key) const {
    auto values = MetaValues();
    auto it = values.find(std::string(key));
    if (it == values.end()) return std::nullopt;
    // Returned as a copy, because the parsed map ends with this call.
    return it->second;
}

std::optional<int> FirearmDescription::GetMetaInt(std::string_view key) const {
    auto v = GetMeta(key);
    return v ? FirearmMeta::ParseInt(*v) : std::nullopt;
}

std::optional<Color> FirearmDescription::GetMetaColor(std::string_view key) const {
    auto v = GetMeta(key);
    return v ? FirearmMeta::ParseColor(*v) : std::nullopt;
}
