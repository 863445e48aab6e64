#pragma once
#include <string>

#include "platform/render/Renderable.h"
#include "platform/render/TextAlign.h"

/// A text in the world (damage numbers, labels over actors), placed at the object's position
/// by its alignment: MiddleCenter centres it there, UpperLeft starts it there.
class WorldText : public Renderable {
  public:
    std::string text;
    /// Letter height in world units (times the transform's vertical scale).
    float fontSize = 0.5f;
    Color color = Color::White();
    TextAlign align = TextAlign::MiddleCenter;
    bool bold = false;
    /// A rim drawn around the letters so they read on any background; clear draws none.
    Color outline = Color::Clear();
    /// The rim's width as a share of the letter height.
    float outlineWidth = 0.08f;

    void Draw(const RenderContext& context) override;
};
