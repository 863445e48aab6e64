#pragma once
#include <cstdint>

/// A tile id as the map stores it: the global id in the low bits and the editor's flip flags
/// in the top four. 0 is an empty cell.
struct TileGid {
    static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr uint32_t kFlippedVertically = 0x40000000u;
    static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
    // Only meaningful on hexagonal maps, but masked off like the others.
    static constexpr uint32_t kRotatedHexagonal120 = 0x10000000u;
    static constexpr uint32_t kFlagMask = 0xF0000000u;

    uint32_t raw = 0;

    /// The global tile id with the flags masked off.
    constexpr uint32_t Id() const { return raw & ~kFlagMask; }
    constexpr bool Empty() const { return Id() == 0; }
    constexpr bool FlippedHorizontally() const { return (raw & kFlippedHorizontally) != 0; }
    constexpr bool FlippedVertically() const { return (raw & kFlippedVertically) != 0; }
    constexpr bool FlippedDiagonally() const { return (raw & kFlippedDiagonally) != 0; }
};
