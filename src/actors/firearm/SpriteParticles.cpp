/*
 * Simulates and draws short-lived square sprites. Play() resets the emission clock and spawns the
 * burst, Update() ages and moves the particles and then adds new ones while emitting, and Draw()
 * turns each particle's age into a size and a colour. They share particles_, which Stop() leaves
 * untouched, so Update() has to keep running after emission ends for the remaining particles to
 * disappear.
 */
#include "actors/firearm/SpriteParticles.h"

#include <algorithm>
#include <cmath>

#include "actors/firearm/FirearmAxes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
}  // namespace

void SpriteParticles::Play(bool withChildren) {
    if (withChildren)
        for (SpriteParticles* p : GetObject().GetComponentsInChildren<SpriteParticles>(true))
            if (p != this) p->Play(false);
    emitting_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    ++playCount_;
    Emit(burstCount);
}

void SpriteParticles::Stop(bool withChildren) {
    if (withChildren)
        for (SpriteParticles* p : GetObject().GetComponentsInChildren<SpriteParticles>(true))
            if (p != this) p->Stop(false);
    emitting_ = false;
}

void SpriteParticles::OnEnable() {
    if (playOnAwake) Play(false);
}

void SpriteParticles::Emit(int count) {
    const Transform& t = GetTransform();
    Vec2 origin = t.Position();
    Vec2 right = FirearmAxes::Right(t);
    if (right.LengthSquared() == 0.0f) right = {1.0f, 0.0f};
    float base = std::atan2(right.y, right.x);
    for (int i = 0; i < count; ++i) {
        float a = base + Random::Range(-spreadAngle, spreadAngle) * kDegToRad;
        float speed = Random::Range(minSpeed, maxSpeed);
        Particle p;
        p.position = origin;
        p.velocity = Vec2{std::cos(a), std::sin(a)} * speed;
        // Back to degrees, the unit Draw() hands to the renderer.
        p.rotation = a / kDegToRad;
        particles_.push_back(p);
    }
}

void SpriteParticles::Update() {
    float dt = Time::deltaTime;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before new ones are emitted, so a new particle is first drawn at its
    // origin with age 0.
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting_) return;
    playTime_ += dt;
    // With a duration of 0 and no loop, the first Update() ends the emission here and only the
    // burst is ever seen.
    if (!loop && playTime_ >= duration) {
        emitting_ = false;
        return;
    }
    // Fractions of a particle carry over between frames: at 20 a second and a 0.0625 s frame the
    // debt is 1.25, so one is emitted and 0.25 kept, and the fourth such frame emits two.
    emitDebt_ += emissionRate * dt;
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
}

void SpriteParticles::Draw(const RenderContext& ctx) {
    if (particles_.empty()) return;
    float ppu = ctx.camera.PixelsPerUnit();
    for (const Particle& p : particles_) {
        // A lifetime of zero counts as fully aged, which avoids dividing by it.
        float f = lifetime > 0.0f ? std::clamp(p.age / lifetime, 0.0f, 1.0f) : 1.0f;
        float px = (startSize + (endSize - startSize) * f) * ppu;
        Color c = Mix(startColor, endColor, f);
        if (px <= 0.0f || c.a <= 0.0f) continue;
        Vec2 at = ctx.camera.WorldToScreen(p.position);
        SpriteDraw d;
        d.texture = sprite;
        d.dst = {at.x - px * 0.5f, at.y - px * 0.5f, px, px};
        d.center = {px * 0.5f, px * 0.5f};
        // Negated because world angles grow counter-clockwise while the screen's y points down.
        d.angle = -p.rotation;
        d.color = c;
        ctx.renderer.DrawSprite(d);
    }
}
