#pragma once
#include "platform/engine/Object.h"
#include "platform/render/Rect.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiSystem.h"

/// How many sampled pixels (every third, both ways) of a widget's screen box differ from the
/// box's top-left pixel: near zero for a widget that drew nothing over its background.
inline int PixelsUnlikeItsCorner(Renderer& r, Object& widget) {
    const Rect box = UiSystem::ScreenRectOf(widget);
    const auto corner = r.ReadPixel(static_cast<int>(box.x) + 1, static_cast<int>(box.y) + 1);
    int other = 0;
    for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); x += 3)
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); y += 3)
            other += r.ReadPixel(x, y) != corner ? 1 : 0;
    return other;
}
