#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

/// The custom properties of a map, layer, tileset, tile or object, by name. Typed getters
/// return the fallback when the property is missing or of another type.
class TileProperties {
  public:
    struct Entry {
        std::string name;
        /// "string", "int", "float", "bool", "color", "file", "object" or "class".
        std::string type;
        nlohmann::json value;
    };

    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool GetBool(std::string_view name, bool fallback) const;
    /// An int property (a float one is truncated).
    int GetInt(std::string_view name, int fallback) const;
    float GetFloat(std::string_view name, float fallback) const;
    /// A string, file or color property.
    std::string GetString(std::string_view name, const std::string& fallback) const;
    /// The raw value (class properties hold an object), or nullptr.
    const nlohmann::json* Raw(std::string_view name) const;
    /// The property's type name, or "" when missing.
    std::string TypeOf(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }

    /// Adds or replaces a property (loader).
    void Set(std::string name, std::string type, nlohmann::json value);

  private:
    const Entry* Find(std::string_view name) const;
    std::vector<Entry> entries_;
};
