/*
 * Places the active children of a content object in a grid and shows a window of whole rows.
 * firstRow_ holds the scroll position: ScrollToTop, ScrollBy and, through ScrollBy, dragging
 * change it, and Layout turns it into cell positions and visibility. Layout also runs in every
 * LateUpdate, so cells added, removed or deactivated since the last frame fall into place without
 * a call.
 */
#include "looks/LooksGridScroll.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {
std::vector<Object*> ActiveCells(Object* content) {
    std::vector<Object*> cells;
    if (!content) return cells;
    for (Object* child : content->transform.Children())
        if (child->ActiveSelf() && !child->IsDestroyed()) cells.push_back(child);
    return cells;
}
}  // namespace

int LooksGridScroll::RowCount() const {
    const int n = static_cast<int>(ActiveCells(content.Get()).size());
    // Rounds up so that a part-filled last row counts: 9 cells in 4 columns give 12 / 4 = 3 rows,
    // and no cells give 0.
    return (n + columns - 1) / std::max(columns, 1);
}

void LooksGridScroll::ScrollToTop() {
    firstRow_ = 0;
    Layout();
}

void LooksGridScroll::ScrollBy(int rows) {
    const int last = std::max(0, RowCount() - visibleRows);
    firstRow_ = std::clamp(firstRow_ + rows, 0, last);
    Layout();
}

void LooksGridScroll::LateUpdate() {
    Layout();
}

void LooksGridScroll::Layout() {
    const int last = std::max(0, RowCount() - visibleRows);
    // Clamped again here because the list may have shrunk since the last scroll; with 5 rows and 3
    // visible the last allowed position is 2.
    firstRow_ = std::clamp(firstRow_, 0, last);
    auto* box = GetObject().GetComponent<RectTransform>();
    if (!box) return;
    const Vec2 size = box->sizeDelta;
    int index = 0;
    for (Object* cell : ActiveCells(content.Get())) {
        const int row = index / columns;
        const int column = index % columns;
        ++index;
        const bool inView = row >= firstRow_ && row < firstRow_ + visibleRows;
        // Only the child frame is switched off. Deactivating the cell itself would drop it from
        // ActiveCells, and the cells after it would move up.
        if (Object* frame = cell->FindChild("Slot_Item")) frame->SetActive(inView);
        auto* rt = cell->GetComponent<RectTransform>();
        if (!rt) continue;
        // Negative for rows above the window; those cells are still placed, above the box, with
        // their frames hidden.
        const int shownRow = row - firstRow_;
        // From the box's top-left corner, cell centres.
        rt->anchoredPosition = {
            -size.x * 0.5f + cellSize.x * 0.5f + column * (cellSize.x + spacing.x),
            size.y * 0.5f - cellSize.y * 0.5f - shownRow * (cellSize.y + spacing.y)};
        rt->sizeDelta = cellSize;
    }
}

void LooksGridScroll::OnPointerDown(const PointerEvent& e) {
    dragStartY_ = e.position.y;
    dragStartRow_ = firstRow_;
}

void LooksGridScroll::OnDrag(const PointerEvent& e) {
    auto* box = GetObject().GetComponent<RectTransform>();
    Canvas* canvas = box ? box->GetCanvas() : nullptr;
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    const float rowPixels = (cellSize.y + spacing.y) * pixelsPerUnit;
    // Screen y grows downwards; dragging up shows later rows.
    const int rows = static_cast<int>(std::lround((dragStartY_ - e.position.y) / rowPixels));
    // Start again from the row at the press, since the distance is a total; adding it to the
    // current row would count earlier movement again on each event.
    firstRow_ = dragStartRow_;
    ScrollBy(rows);
}
