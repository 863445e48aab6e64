/*
 * Lines up the active children that have a RectTransform from left to right, centred vertically,
 * overwriting their anchors, pivot and position.
 */
#include "platform/ui/HorizontalLayout.h"

#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

void HorizontalLayout::Apply() {
    float x = padding;
    bool any = false;
    for (Object* child : GetObject().transform.Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (any) x += spacing;
        rt->anchorMin = rt->anchorMax = {0.0f, 0.5f};
        rt->pivot = {0.0f, 0.5f};
        rt->anchoredPosition = {x, 0.0f};
        x += rt->sizeDelta.x;
        any = true;
    }
    // With padding 10, spacing 5 and children 40 and 60 wide, x ends at 115 and the width becomes
    // 125.
    if (fitContent)
        if (auto* own = GetObject().GetComponent<RectTransform>()) own->sizeDelta.x = x + padding;
}
