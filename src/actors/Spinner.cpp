/*
 * Adds speed times frame time to the local rotation on every update.
 */
#include "actors/Spinner.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"

void Spinner::Update() {
    float& r = GetTransform().localRotation;
    // The wrap keeps the sign: 350 + 20 gives 10, and -350 - 20 gives -10.
    r = std::fmod(r + degreesPerSecond * Time::deltaTime, 360.0f);
}
