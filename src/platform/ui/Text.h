#pragma once
#include <string>

#include "platform/render/TextAlign.h"
#include "platform/ui/Graphic.h"

/// A UI label in DejaVu Sans (regular or bold), aligned in its box. Not a raycast target
/// unless asked, so labels on buttons never steal their presses.
class Text : public Graphic {
  public:
    std::string text;
    /// Letter height in canvas units.
    float fontSize = 32.0f;
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    /// Breaks lines at the box width.
    bool wrap = false;

    Text() { raycastTarget = false; }

    void DrawUi(Renderer& renderer, const Rect& screenRect, float scale) override;
};
