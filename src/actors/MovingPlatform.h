#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Vec2.h"

namespace Game::Environment {

/// A platform that shuttles between two points of its parent's space for ever and carries
/// whatever lands on it: an object that starts touching it becomes its child and is let go to
/// the top of the scene when the contact ends.
class MovingPlatform : public Component {
  public:
    Vec2 position1;
    Vec2 position2;
    /// World units per second.
    float speed = 2.0f;
    /// Last frame's velocity.
    Vec2 velocity;

    /// The point being travelled to.
    Vec2 TargetPosition() const { return _targetPosition; }

    /// Sets off towards position2 (on the first frame, after the scene placed the points).
    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Collision2D& collision) override;
    void OnCollisionExit2D(const Collision2D& collision) override;

  private:
    Vec2 _targetPosition;
};

}  // namespace Game::Environment
