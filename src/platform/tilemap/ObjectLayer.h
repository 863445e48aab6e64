#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/tilemap/MapObject.h"
#include "platform/tilemap/TileProperties.h"

/// An object layer of a map, in the order the editor stored the objects.
struct ObjectLayer {
    int id = 0;
    std::string name;
    std::string className;
    bool visible = true;
    TileProperties properties;
    std::vector<MapObject> objects;

    /// The first object with the name, or nullptr.
    const MapObject* Find(std::string_view objectName) const {
        for (const MapObject& o : objects)
            if (o.name == objectName) return &o;
        return nullptr;
    }
};
