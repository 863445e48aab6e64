#pragma once
#include <box2d/box2d.h>

class PhysicsWorld;

/// Box2D's contact listener and filter for the world. It only records begin/end pairs (Box2D
/// is locked while it calls them); the world delivers them after the step. The filter applies
/// the layer collision matrix to the colliders' objects.
class ContactRecorder : public b2ContactListener, public b2ContactFilter {
  public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

  private:
    void Record(b2Contact* contact, bool begin);
    PhysicsWorld& world_;
};
