/*
 * Sets the finger's rotation from Pressed every LateUpdate, without easing.
 */
#include "platform/kit/FingerTrigger.h"

#include "platform/engine/Transform.h"

void FingerTrigger::LateUpdate() {
    GetTransform().localRotation = Pressed ? pressedAngle : 0.0f;
}
