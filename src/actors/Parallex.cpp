/*
 * Shifts a background layer with the camera's x. Start records the layer's origin and sprite
 * width, and each camera event then places the layer relative to startPos, which moves by whole
 * widths as the view advances. The subscription lasts only while the component is enabled.
 */
#include "actors/Parallex.h"

#include "actors/CameraFollow.h"
#include "platform/engine/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

void Parallex::OnEnable() {
    cameraMoves_ =
        CameraFollow::OnCameraXMovementEvent.Subscribe([this](float x) { OnCameraXMovement(x); });
}

void Parallex::OnDisable() {
    cameraMoves_.Reset();
}

void Parallex::Start() {
    // Must be read before the first placement below, which overwrites the position.
    startPos = GetTransform().Position().x;
    if (auto* sprite = GetObject().GetComponentInChildren<SpriteRenderer>())
        length = sprite->Bounds().w;
    Camera* cam = Camera::Main();
    OnCameraXMovement(cam ? cam->Position().x : 0.0f);
}

void Parallex::OnCameraXMovement(float newXPosition) {
    Transform& t = GetTransform();
    Vec2 p = t.Position();
    t.SetPosition({parallexEffect * newXPosition + startPos, p.y});
    // Once the view has passed a whole tile, the row of tiles steps along with it.
    float moved = (1.0f - parallexEffect) * newXPosition;
    // With effect 0.5, length 20 and startPos 0, a camera at 41 gives moved 20.5, so startPos
    // becomes 20.
    if (moved > startPos + length)
        startPos += length;
    else if (moved < startPos - length)
        startPos -= length;
}
