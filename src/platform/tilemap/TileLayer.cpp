#include "platform/tilemap/TileLayer.h"

#include <algorithm>

CellBounds TileLayer::UsedBounds() const {
    int minC = width, maxC = -1, minR = height, maxR = -1;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            if (At(c, r).Empty()) continue;
            minC = std::min(minC, c);
            maxC = std::max(maxC, c);
            minR = std::min(minR, r);
            maxR = std::max(maxR, r);
        }
    if (maxC < 0) return {};
    // The lowest row on screen (largest row index) is the lowest world cell.
    return {minC, height - 1 - maxR, maxC - minC + 1, maxR - minR + 1};
}
