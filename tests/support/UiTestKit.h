#pragma once
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

/// Small builders for UI trees in tests.
inline Canvas* MakeCanvas(const char* name, int sortingOrder = 0, float match = 0.5f) {
    Object* o = Object::Create(name);
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    c->matchWidthOrHeight = match;
    return c;
}

/// A child box centred at anchoredPosition with a size, anchors at the parent's centre.
inline RectTransform* MakeBox(const char* name, Object* parent, Vec2 position, Vec2 size) {
    Object* o = Object::Create(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

/// Counts a button's clicks while it lives.
struct ClickCounter {
    int count = 0;
    Subscription subscription;
    void Watch(Button* b) {
        subscription = b->onClick.Subscribe([this] { ++count; });
    }
};

/// A button with an Image, its clicks counted by counter.
inline Button* MakeButton(const char* name, Object* parent, Vec2 position, Vec2 size,
                          ClickCounter& counter) {
    RectTransform* rt = MakeBox(name, parent, position, size);
    rt->GetObject().AddComponent<Image>();
    auto* b = rt->GetObject().AddComponent<Button>();
    counter.Watch(b);
    return b;
}
