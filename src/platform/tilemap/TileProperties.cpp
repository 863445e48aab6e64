/*
 * Looks up custom properties by a linear scan over a list in which Set keeps names unique,
 * replacing an entry in place when the name is already there. The typed getters go through Find
 * and test the kind of the stored JSON value, not the type string beside it.
 */
#include "platform/tilemap/TileProperties.h"

const TileProperties::Entry* TileProperties::Find(std::string_view name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool TileProperties::GetBool(std::string_view name, bool fallback) const {
    const Entry* e = Find(name);
    return e && e->value.is_boolean() ? e->value.get<bool>() : fallback;
}

int TileProperties::GetInt(std::string_view name, int fallback) const {
    const Entry* e = Find(name);
    if (!e || !e->value.is_number()) return fallback;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return e->value.is_number_float() ? static_cast<int>(e->value.get<double>())
                                      : e->value.get<int>();
}

float TileProperties::GetFloat(std::string_view name, float fallback) const {
    const Entry* e = Find(name);
    return e && e->value.is_number() ? e->value.get<float>() : fallback;
}

std::string TileProperties::GetString(std::string_view name, const std::string& fallback) const {
    const Entry* e = Find(name);
    return e && e->value.is_string() ? e->value.get<std::string>() : fallback;
}

const nlohmann::json* TileProperties::Raw(std::string_view name) const {
    const Entry* e = Find(name);
    // The pointer leads into entries_, so it holds only until the next Set, which may move the
    // vector's storage.
    return e ? &e->value : nullptr;
}

std::string TileProperties::TypeOf(std::string_view name) const {
    const Entry* e = Find(name);
    return e ? e->type : std::string{};
}

void TileProperties::Set(std::string name, std::string type, nlohmann::json value) {
    for (Entry& e : entries_)
        if (e.name == name) {
            e.type = std::move(type);
            e.value = std::move(value);
            return;
        }
    entries_.push_back({std::move(name), std::move(type), std::move(value)});
}
