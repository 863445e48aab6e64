#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/ui/PointerHandler.h"

/// Raises onPointerDown the moment a pointer goes down on its object (no wait for the release,
/// as a jump control needs) and onPointerUp when that pointer lifts.
class PointerDownTrigger : public Component, public PointerHandler {
  public:
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Raise(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Raise(); }
};
