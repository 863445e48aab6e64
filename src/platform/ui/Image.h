#pragma once
#include <string>

#include "platform/ui/Graphic.h"

/// A UI picture: an image file under data/, or a solid colour when none is given. A horizontal
/// fill shows only fillAmount of it (bars, progress).
class Image : public Graphic {
  public:
    enum class FillMethod { None, Horizontal };
    enum class FillOrigin { Left, Right };

    /// Image path relative to data/ (or absolute); empty draws a solid rectangle.
    std::string sprite;
    FillMethod fillMethod = FillMethod::None;
    FillOrigin fillOrigin = FillOrigin::Left;
    /// 0..1, used by the horizontal fill (values outside are clamped when drawn).
    float fillAmount = 1.0f;

    void DrawUi(Renderer& renderer, const Rect& screenRect, float scale) override;
};
