#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

/// A scrolled list: its own box is the viewport and `content` (a child whose box is anchored
/// and pivoted at the viewport's left or bottom edge, sized to everything it holds) moves inside
/// it. A drag anywhere in the viewport scrolls, also one that began on a button of the list (the
/// button then gets no click); so do the wheel (ScrollAt) and focus moving onto an item that is
/// out of view (Reveal). The content never leaves a gap at either end.
class ScrollRect : public Component, public PointerHandler {
  public:
    Ref<RectTransform> content;
    bool horizontal = true;
    bool vertical = false;
    /// Canvas units one wheel notch moves.
    float wheelStep = 160.0f;

    /// Moves the content by a canvas-unit delta (clamped to the ends).
    void ScrollBy(Vec2 delta);
    /// The content's offset from its resting place (0 at the start; negative as it scrolls
    /// right or up).
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    /// The offsets the content may take: [MinOffset, 0] on each scrolled axis.
    Vec2 MinOffset() const;
    /// Scrolls just enough that an object inside the content lies within the viewport.
    void Reveal(const Object& item);

    /// A wheel turn at a screen point: scrolls the top-most scroll view under it (notches, up
    /// or right positive). False when none is there.
    static bool ScrollAt(Vec2 screenPoint, Vec2 notches);
    /// The scroll view an object sits in, or nullptr.
    static ScrollRect* Around(const Object& object);

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    bool TakesDragFromChildren() const override { return true; }

  private:
    Vec2 dragStart_;
};
