#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

/// Lays the active children of its object out left to right from its box's left edge (or
/// centred as a group), `spacing` apart, every frame; the classic screens' rows of entries.
class RowLayout : public Component {
  public:
    float spacing = 12.0f;
    bool centred = true;
    void LateUpdate() override { Layout(); }
    void Layout() {
        auto* box = GetObject().GetComponent<RectTransform>();
        if (!box) return;
        float total = 0.0f;
        int count = 0;
        for (Object* child : GetObject().transform.Children())
            if (child->ActiveSelf())
                if (auto* rt = child->GetComponent<RectTransform>()) {
                    total += rt->sizeDelta.x;
                    ++count;
                }
        if (count > 1) total += spacing * static_cast<float>(count - 1);
        float x = centred ? -total * 0.5f : -box->sizeDelta.x * 0.5f;
        for (Object* child : GetObject().transform.Children()) {
            if (!child->ActiveSelf()) continue;
            auto* rt = child->GetComponent<RectTransform>();
            if (!rt) continue;
            rt->anchoredPosition = {x + rt->sizeDelta.x * 0.5f, rt->anchoredPosition.y};
            x += rt->sizeDelta.x + spacing;
        }
    }
};
