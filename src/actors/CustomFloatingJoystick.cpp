#include "actors/CustomFloatingJoystick.h"

void CustomFloatingJoystick::Start() {
    FloatingJoystick::Start();
    // Seen from the first frame, so players know where to touch.
    BackgroundSetActive(true);
}

void CustomFloatingJoystick::BackgroundSetActive(bool value) {
    if (RectTransform* ring = background.Get()) ring->GetObject().SetActive(value);
}
