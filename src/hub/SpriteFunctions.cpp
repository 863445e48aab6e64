/*
 * Stretches a sprite over an orthographic camera's view by setting its object's local scale, which
 * a background component does once in Start for the main camera; a separate component steps the
 * quality level down when enabled.
 */
#include "hub/SpriteFunctions.h"

#include "platform/engine/Object.h"
#include "platform/engine/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

void SpriteFunctions::ResizeSpriteToScreen(Object& theSprite, const Camera& theCamera,
                                           int fitToScreenWidth, int fitToScreenHeight,
                                           int multiplier) {
    auto* sprite = theSprite.GetComponent<SpriteRenderer>();
    if (!sprite) return;
    // Bounds are measured at scale 1; with an earlier scale still in them, the factors below would
    // come out wrong on a repeated call.
    theSprite.transform.localScale = {1.0f, 1.0f};
    const Rect bounds = sprite->Bounds();
    const float w = bounds.w, h = bounds.h;
    const float viewHeight = theCamera.orthographicSize * 2.0f;
    // An orthographic size of 5 gives a height of 10, and a 1920 x 1080 screen a width of about
    // 17.8; a sprite 4 wide then gets an x scale of about 4.44 with multiplier and fit at 1.
    const float viewWidth =
        viewHeight / static_cast<float>(Screen::Height()) * static_cast<float>(Screen::Width());
    if (fitToScreenWidth != 0 && w > 0.0f)
        theSprite.transform.localScale.x =
            viewWidth * static_cast<float>(multiplier) / w / static_cast<float>(fitToScreenWidth);
    if (fitToScreenHeight != 0 && h > 0.0f)
        theSprite.transform.localScale.y =
            viewHeight * static_cast<float>(multiplier) / h / static_cast<float>(fitToScreenHeight);
}

void BackgroundController::Start() {
    if (Camera* camera = Camera::Main())
        SpriteFunctions::ResizeSpriteToScreen(GetObject(), *camera, 1, 1, multiplier);
}

void Lowest_Quality_At_Start::OnEnable() {
    // Each step down applies its preset, the last pair stays.
    QualitySettings::SetQualityLevel(2, true);
    QualitySettings::maximumLODLevel(0);
    QualitySettings::SetQualityLevel(1, true);
    QualitySettings::maximumLODLevel(1);
    QualitySettings::SetQualityLevel(0, true);
    QualitySettings::maximumLODLevel(2);
}
