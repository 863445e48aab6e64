#pragma once
#include <cstdint>

#include "platform/engine/Vec2.h"

/// One pointer happening as a widget sees it (screen pixels, top-left origin).
struct PointerEvent {
    int64_t pointerId = 0;
    Vec2 position;
    /// Where this pointer went down.
    Vec2 pressPosition;
};

/// Mixed into a component that reacts to pointers. The UI system sends a press to the object
/// owning the top-most raycast target under it, or the nearest parent with a handler; every
/// enabled handler there that accepts pointers gets the calls, in this order: OnPointerDown,
/// OnDrag (each move while held), OnPointerUp, then OnPointerClick when released over the same
/// object. Main thread only.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    /// False while the widget ignores pointers (not interactable); it still blocks what lies
    /// under it.
    virtual bool AcceptsPointer() const { return true; }
    /// True for a scroll view: a press on a widget inside it that moves further than a small
    /// threshold becomes its drag (the widget gets its release and no click).
    virtual bool TakesDragFromChildren() const { return false; }
};
