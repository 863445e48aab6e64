/*
 * Runs the physics clock and keeps the books around Box2D's world. Bodies and colliders register
 * through Add and Remove calls, which only queue or mark them. The engine's Physics hook calls
 * Simulate, which turns frame time into fixed steps; each step flushes, syncs, steps Box2D, moves
 * the fast triggers and then dispatches. Contacts are recorded as events in between, and Dispatch
 * hands them to the components of both sides. Registered objects are held by raw pointer, so they
 * must be removed before they die.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"

using physics_math::FromB2;
using physics_math::kDegToRad;
using physics_math::kRadToDeg;
using physics_math::ToB2;

namespace {
const b2Vec2 kDefaultGravity{0.0f, -9.81f};
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Loops by index and reads the size again each time, because a callback may add components. Active
// state is checked just before each call, so a component disabled by an earlier callback is
// skipped.
template <class F>
void CallActive(Object* o, F&& fn) {
    if (!o) return;
    const auto& comps = o->Components();
    for (size_t i = 0; i < comps.size(); ++i) {
        std::shared_ptr<Component> c = comps[i];  // kept alive through its own callback
        if (c->IsActiveAndEnabled()) fn(*c);
    }
}
}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    // Never deleted, so it is still there for objects torn down during static destruction.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() : world_(kDefaultGravity), recorder_(*this), fast_(*this) {
    world_.SetContactListener(&recorder_);
    world_.SetContactFilter(&recorder_);
}

void PhysicsWorld::AttachTo(Engine& engine) {
    if (engine_ == &engine && !hookAlive_.expired()) return;
    // The token dies with the engine's hook list, so a new engine is noticed even at the same
    // address.
    auto token = std::make_shared<int>(0);
    // The strong copy lives in the hook's capture; once the hook is gone this one expires and the
    // next AttachTo adds a new hook.
    hookAlive_ = token;
    engine_ = &engine;
    engine.AddHook(Engine::Stage::Physics, [this, token] { Simulate(Time::deltaTime); });
}

void PhysicsWorld::EnsureAttached() {
    if (Engine* e = Engine::Current()) AttachTo(*e);
}

// Carries unused time over to the next frame and returns the steps taken. With h = 0.02 and dt =
// 0.05 from an empty accumulator, two steps run and 0.01 stays.
int PhysicsWorld::Simulate(float dt) {
    const double h = Time::fixedDeltaTime;
    int steps = 0;
    if (h > 0.0 && dt > 0.0f) {
        accumulator_ += dt;
        // The small tolerance keeps rounding from putting off a step that is due.
        while (accumulator_ + 1e-9 >= h) {
            if (steps >= maxSteps_) {
                // Only whole steps are dropped: with h = 0.02 and a limit of 5, 0.23 runs five
                // steps, and the 0.13 left becomes 0.01.
                accumulator_ = std::fmod(accumulator_, h);  // drop the backlog
                break;
            }
            Step();
            accumulator_ -= h;
            ++steps;
        }
    }
    Flush();
    // Reached even when no step was due, so events recorded between steps are still delivered this
    // frame.
    Dispatch();
    return steps;
}

void PhysicsWorld::Step() {
    float h = Time::fixedDeltaTime;
    Flush();
    SyncBeforeStep(h);
    world_.Step(h, kVelocityIterations, kPositionIterations);
    SyncAfterStep();
    fast_.Step(h, Gravity(), colliders_);
    // Callbacks run here, after Box2D's step, since its world is locked during the step and bodies
    // can't be created or destroyed then.
    Dispatch();
}

Vec2 PhysicsWorld::Gravity() const {
    return FromB2(world_.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    world_.SetGravity(ToB2(gravity));
}

void PhysicsWorld::SetMaxStepsPerFrame(int steps) {
    // With a limit of 0, Simulate would drop each backlog and never step.
    maxSteps_ = steps < 1 ? 1 : steps;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (ignore_[a] >> b) & 1u;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Warning("IgnoreLayerCollision: layers must be 0..31, got " + std::to_string(a) +
                     " and " + std::to_string(b));
        return;
    }
    if (ignore) {
        // Both rows are written so that the order of a and b doesn't matter: layers 3 and 5 set
        // bit 5 of row 3 and bit 3 of row 5.
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    RefilterAll();
}

void PhysicsWorld::RefilterAll() {
    // Existing contacts are filtered again on the next step.
    for (b2Body* body = world_.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::ResetSettings() {
    world_.SetGravity(kDefaultGravity);
    ignore_ = {};
    RefilterAll();
    maxSteps_ = 5;
    queriesHitTriggers_ = false;
    accumulator_ = 0.0;
    // Events not yet delivered are discarded, with no callback.
    events_.clear();
}

// ---- registration -------------------------------------------------------------------------

void PhysicsWorld::AddBody(Rigidbody2D& body) {
    if (body.registered_) return;
    body.registered_ = true;
    pendingBodies_.push_back(&body);
    EnsureAttached();
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
    std::erase(pendingBodies_, &body);
    if (!body.registered_) return;
    body.registered_ = false;
    // A body still waiting in the queue has nothing more to undo.
    if (!body.created_) return;
    // A copy, so the loop doesn't rely on attached_ staying unchanged during Detach.
    auto colliders = body.attached_;
    for (Collider2D* c : colliders) {
        Detach(*c);
        if (c->registered_) MarkDirty(*c);  // it stays, as a static collider or on a parent's body
    }
    if (body.body_) {
        // Read before DestroyBody frees the Box2D body; the spin goes from radians to degrees, 1
        // becoming about 57.3.
        body.velocity_ = FromB2(body.body_->GetLinearVelocity());
        body.angularVelocity_ = body.body_->GetAngularVelocity() * kRadToDeg;
        world_.DestroyBody(body.body_);
        body.body_ = nullptr;
    }
    if (body.fastTrigger_) fast_.RemoveBody(body);
    if (body.index_ >= 0) {
        // The last body fills the gap, so removal costs no shifting but changes the order.
        // Clearing index_ comes last, which also makes it right when the body is itself the last
        // one.
        Rigidbody2D* last = bodies_.back();
        bodies_[body.index_] = last;
        last->index_ = body.index_;
        bodies_.pop_back();
        body.index_ = -1;
    }
    body.created_ = false;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
    if (collider.registered_) return;
    collider.registered_ = true;
    // Events copy this handle rather than a pointer, so Deliver can tell when the collider is
    // gone.
    collider.self_ = Ref<Collider2D>(&collider);
    ListCollider(collider);
    MarkDirty(collider);
    EnsureAttached();
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
    if (!collider.registered_) return;
    Detach(collider);
    if (collider.dirty_) {
        // The list holds raw pointers, so an entry must not outlast its collider's registration.
        std::erase(dirty_, &collider);
        collider.dirty_ = false;
    }
    UnlistCollider(collider);
    collider.registered_ = false;
}

void PhysicsWorld::ListCollider(Collider2D& collider) {
    if (collider.index_ >= 0) return;
    collider.index_ = static_cast<int>(colliders_.size());
    colliders_.push_back(&collider);
}

void PhysicsWorld::UnlistCollider(Collider2D& collider) {
    if (collider.index_ < 0) return;
    Collider2D* last = colliders_.back();
    colliders_[collider.index_] = last;
    last->index_ = collider.index_;
    colliders_.pop_back();
    collider.index_ = -1;
}

void PhysicsWorld::MarkDirty(Collider2D& collider) {
    // The flag keeps a collider from being listed twice, however often it changes.
    if (collider.dirty_) return;
    collider.dirty_ = true;
    dirty_.push_back(&collider);
}

Ref<Object> PhysicsWorld::BodyObjectOf(const Collider2D& collider) {
    Rigidbody2D* rb = collider.AttachedRigidbody();
    // Empty when the body sits on the collider's own object, which would otherwise get each
    // callback twice.
    if (!rb || &rb->GetObject() == &collider.GetObject()) return {};
    return Ref<Object>(&rb->GetObject());
}

void PhysicsWorld::RecordTrigger(Collider2D& a, Collider2D& b, bool begin) {
    if (a.GetObject().IsDestroyed() || b.GetObject().IsDestroyed()) return;
    ContactEvent e;
    e.kind = begin ? ContactEvent::Kind::Begin : ContactEvent::Kind::End;
    e.trigger = true;
    e.a = a.self_;
    e.b = b.self_;
    e.bodyA = BodyObjectOf(a);
    e.bodyB = BodyObjectOf(b);
    Record(std::move(e));
}

// ---- delivery -----------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    // A nested call from a callback returns at once; the outer loop delivers what was recorded
    // meanwhile.
    if (dispatching_) return;
    dispatching_ = true;
    // Callbacks may record more (a collider disabled inside one): deliver those too, a few rounds.
    for (int round = 0; round < 8 && !events_.empty(); ++round) {
        delivering_.clear();
        // Swapped out so that callbacks append to events_ and not to the list being walked. What
        // is left after eight rounds waits for the next Dispatch.
        delivering_.swap(events_);
        for (const ContactEvent& e : delivering_) Deliver(e);
    }
    delivering_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(const ContactEvent& e) {
    const bool begin = e.kind == ContactEvent::Kind::Begin;
    // Resolved once: a pair whose object was destroyed before its turn is dropped; once started,
    // it reaches both sides (a side destroyed by the first side's callbacks is inactive by then,
    // and its memory lasts until the end of the frame).
    Collider2D* a = e.a.Get();
    Collider2D* b = e.b.Get();
    if (!a || !b) return;
    Object* bodyA = e.bodyA.Get();
    Object* bodyB = e.bodyB.Get();
    // The collider's own object hears first, then its body's object if that is another one; a null
    // bodyObject is passed over.
    auto toSide = [&](Collider2D* self, Object* bodyObject, Collider2D* other, auto&& call) {
        CallActive(&self->GetObject(), [&](Component& c) { call(c, *self, *other); });
        CallActive(bodyObject, [&](Component& c) { call(c, *self, *other); });
    };
    if (e.trigger) {
        auto call = [begin](Component& c, Collider2D&, Collider2D& other) {
            if (begin)
                c.OnTriggerEnter2D(other);
            else
                c.OnTriggerExit2D(other);
        };
        toSide(a, bodyA, b, call);
        toSide(b, bodyB, a, call);
        return;
    }
    // Describes the contact as self sees it. For e.normal (1, 0), side a (sign 1) gets (-1, 0) and
    // side b gets (1, 0), while the relative velocity is kept for a and negated for b. An exit
    // fills in only the colliders and the rigidbody.
    auto collision = [&](Collider2D& self, Collider2D& other, float sign) {
        Collision2D col;
        col.collider = &other;
        col.otherCollider = &self;
        col.rigidbody = other.AttachedRigidbody();
        if (begin) {
            col.contactCount = e.pointCount;
            col.normal = e.normal * -sign;
            col.relativeVelocity = e.relativeVelocity * sign;
            for (int i = 0; i < e.pointCount; ++i)
                col.contacts[i] = {e.points[i], col.normal, e.separations[i]};
        }
        return col;
    };
    auto callA = [&](Component& c, Collider2D& self, Collider2D& other) {
        // Built anew for each component, so the rigidbody is the one attached at that moment, even
        // after an earlier callback changed it.
        Collision2D col = collision(self, other, 1.0f);
        begin ? c.OnCollisionEnter2D(col) : c.OnCollisionExit2D(col);
    };
    auto callB = [&](Component& c, Collider2D& self, Collider2D& other) {
        Collision2D col = collision(self, other, -1.0f);
        begin ? c.OnCollisionEnter2D(col) : c.OnCollisionExit2D(col);
    };
    toSide(a, bodyA, b, callA);
    toSide(b, bodyB, a, callB);
}
