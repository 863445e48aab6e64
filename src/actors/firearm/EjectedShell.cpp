/*
 * Flies a shell on its own: Start detaches it, so its local position is its world position and
 * Update can add the world velocity directly.
 */
#include "actors/firearm/EjectedShell.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

void EjectedShell::Start() {
    Object& o = GetObject();
    Vec2 scale = o.transform.LossyScale();
    o.transform.SetParent(nullptr, true);
    // Once detached, the shell no longer inherits any scale, so the world scale read beforehand
    // becomes its own.
    o.transform.localScale = scale;
    Object::Destroy(&o, lifetime);
}

void EjectedShell::Update() {
    float dt = Time::deltaTime;
    age_ += dt;
    velocity.y -= gravity * dt;
    Transform& t = GetTransform();
    t.localPosition += velocity * dt;
    t.localRotation += angularVelocity * dt;
    float fadeFrom = lifetime * (2.0f / 3.0f);
    // With a lifetime of 0.6 the fade starts at age 0.4 and is half done at 0.5.
    if (age_ > fadeFrom && lifetime > fadeFrom)
        if (auto* r = GetObject().GetComponent<SpriteRenderer>())
            r->color.a = std::max(0.0f, 1.0f - (age_ - fadeFrom) / (lifetime - fadeFrom));
}
