#pragma once
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/render/Renderable.h"

/// A small particle system drawn as sprites: muzzle flashes, impact sparks, bullet smoke.
/// Play() emits `burstCount` particles at once and then `emissionRate` a second for
/// `duration` seconds (for ever when `loop`); Stop() ends the emission and lets the living
/// particles fade out. Particles live in world space from the moment they are emitted, so a
/// moving emitter leaves them behind. Runs in game time.
class SpriteParticles : public Renderable {
  public:
    /// Image of one particle (empty draws a solid square).
    std::string sprite;
    /// Particles emitted by Play() at once.
    int burstCount = 6;
    /// Particles a second while playing, after the burst.
    float emissionRate = 0.0f;
    /// Seconds of emission after Play() (ignored when looping).
    float duration = 0.0f;
    bool loop = false;
    /// Plays each time the object becomes active.
    bool playOnAwake = false;
    /// Seconds a particle lives.
    float lifetime = 0.2f;
    /// Launch speed range along the emitter's right axis (turned by the spread).
    float minSpeed = 1.0f;
    float maxSpeed = 3.0f;
    /// Degrees either side of the right axis a particle may leave at (180 = any direction).
    float spreadAngle = 30.0f;
    /// Size in world units at birth and at death.
    float startSize = 0.3f;
    float endSize = 0.1f;
    Color startColor = Color::White();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    /// Downward pull in units per second squared.
    float gravity = 0.0f;

    /// Starts emitting (restarts when already playing); also children's emitters when asked.
    void Play(bool withChildren = true);
    /// Stops emitting; living particles finish their lives.
    void Stop(bool withChildren = true);
    /// Emitting, or particles still alive.
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    bool IsEmitting() const { return emitting_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// How many times Play() has started this emitter.
    int PlayCount() const { return playCount_; }

    void OnEnable() override;
    void Update() override;
    void Draw(const RenderContext& context) override;

  private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float rotation = 0.0f;
    };
    void Emit(int count);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    int playCount_ = 0;
};
