// The map loader on any text: refused in one line or loaded, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/tilemap/TileMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Log::SetConsole(false), true);
    (void)quiet;
    std::string error;
    // Tilesets named relative to the map are looked for in a folder that does not exist.
    auto map = TileMap::LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size),
                                     "/nonexistent/fuzz.tmj", &error);
    if (map) {
        // What the level build reads of a loaded map.
        (void)map->UsedBounds();
        for (const TileLayer& layer : map->TileLayers())
            for (uint32_t id : layer.data) (void)map->Resolve(TileGid{id});
    }
    return 0;
}
