#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

/// A spent case thrown out of the ejection port: it leaves the gun, tumbles under gravity,
/// fades and removes itself. Cheap on purpose (no physics body): many shots make many shells.
class EjectedShell : public Component {
  public:
    /// World velocity at ejection.
    Vec2 velocity;
    /// Degrees a second, counter-clockwise.
    float angularVelocity = 720.0f;
    /// Downward pull in units per second squared.
    float gravity = 25.0f;
    /// Seconds until the shell is gone; it fades over the last third.
    float lifetime = 0.6f;

    /// Detaches the shell from the gun (keeping where it is) so it flies on its own.
    void Start() override;
    void Update() override;

  private:
    float age_ = 0.0f;
};
