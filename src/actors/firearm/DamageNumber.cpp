/*
 * Lifts its object each frame and fades the texts under it by age: with a fadeTime of 0.5 s, alpha
 * is 0.5 after 0.25 s.
 */
#include "actors/firearm/DamageNumber.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/WorldText.h"

void DamageNumber::Update() {
    float dt = Time::deltaTime;
    age_ += dt;
    GetTransform().localPosition.y += riseSpeed * dt;
    float alpha = fadeTime > 0.0f ? std::clamp(1.0f - age_ / fadeTime, 0.0f, 1.0f) : 0.0f;
    for (WorldText* text : GetObject().GetComponentsInChildren<WorldText>()) text->color.a = alpha;
}
