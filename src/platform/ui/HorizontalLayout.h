#pragma once
#include "platform/engine/Component.h"

/// Lays its active children out left to right, centred vertically, each at its own size,
/// `padding` from the left edge and `spacing` apart; with fitContent its own width becomes the
/// row's (the content of a horizontal scroll view). Runs when shown and every frame before
/// drawing, and on Apply for a screen that needs the places at once.
class HorizontalLayout : public Component {
  public:
    float padding = 0.0f;
    float spacing = 0.0f;
    bool fitContent = true;

    void Apply();
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }
};
