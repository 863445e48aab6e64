/*
 * Translates Box2D's contact callbacks into ContactEvents and filters fixture pairs by layer.
 * Begin and end share Record, which finds the colliders through the fixtures and copies the
 * contact data at once, because the b2Contact belongs to Box2D. The finished event goes to the
 * world's own Record.
 */
#include "platform/physics/ContactRecorder.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactEvent.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

using physics_math::FromB2;

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    // The user data carries the collider's address as an integer; zero becomes null, which callers
    // check for.
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
}  // namespace

void ContactRecorder::BeginContact(b2Contact* contact) {
    Record(contact, true);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    Record(contact, false);
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    // A fixture without a collider touches nothing.
    if (!ca || !cb) return false;
    return !world_.GetIgnoreLayerCollision(ca->GetObject().layer, cb->GetObject().layer);
}

void ContactRecorder::Record(b2Contact* contact, bool begin) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb) return;
    // An object being destroyed gets no more callbacks, and neither does its partner.
    if (ca->GetObject().IsDestroyed() || cb->GetObject().IsDestroyed()) return;
    ContactEvent e;
    e.kind = begin ? ContactEvent::Kind::Begin : ContactEvent::Kind::End;
    // One sensor side is enough to make the pair a trigger.
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = ca->self_;
    e.b = cb->self_;
    e.bodyA = PhysicsWorld::BodyObjectOf(*ca);
    e.bodyB = PhysicsWorld::BodyObjectOf(*cb);
    // Sensor contacts have no manifold to read, and ends carry no points.
    if (begin && !e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        e.pointCount = n;
        e.normal = FromB2(wm.normal);
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        // Without points, velocities are compared at the first body's centre of mass.
        b2Vec2 at = n > 0 ? wm.points[0] : ba->GetWorldCenter();
        for (int i = 0; i < n && i < 2; ++i) {
            e.points[i] = FromB2(wm.points[i]);
            e.separations[i] = wm.separations[i];
        }
        // Velocity at a point includes spin. With b at (0, -3) and a at (2, 0) the result is (-2,
        // -3).
        e.relativeVelocity = FromB2(bb->GetLinearVelocityFromWorldPoint(at) -
                                    ba->GetLinearVelocityFromWorldPoint(at));
    }
    world_.Record(std::move(e));
}
