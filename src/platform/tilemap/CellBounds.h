#pragma once

/// A rectangle of whole cells in world cell coordinates (x to the right, y up): origin (x, y)
/// is the lowest-left cell, width and height count cells. Empty when either is 0.
struct CellBounds {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const CellBounds&) const = default;
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Contains(int cx, int cy) const {
        return cx >= x && cx < x + width && cy >= y && cy < y + height;
    }
};
