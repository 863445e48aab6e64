#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/ui/PointerHandler.h"

/// The looks editor's scrolling grid: lays the active children of `content` out in rows of
/// `columns` cells from the top-left of its own box and shows the `visibleRows` rows from the
/// scroll position on. UI draws without clipping, so the grid scrolls by whole rows: a cell
/// outside the window has its child "Slot_Item" hidden. A drag on the box (its own Graphic
/// takes the pointer) or ScrollBy moves it.
class LooksGridScroll : public Component, public PointerHandler {
  public:
    Ref<Object> content;
    int columns = 4;
    int visibleRows = 3;
    Vec2 cellSize{150.0f, 130.0f};
    Vec2 spacing{12.0f, 12.0f};

    void LateUpdate() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

    /// Back to the first row.
    void ScrollToTop();
    /// Moves by whole rows (positive: further down the list), kept inside the list.
    void ScrollBy(int rows);
    int FirstRow() const { return firstRow_; }
    /// Rows the active cells fill.
    int RowCount() const;
    /// Lays the cells out now (also done every frame).
    void Layout();

  private:
    int firstRow_ = 0;
    float dragStartY_ = 0.0f;
    int dragStartRow_ = 0;
};
