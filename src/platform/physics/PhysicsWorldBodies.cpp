// PhysicsWorld: committing bodies and shapes to Box2D, and syncing them with Transforms.
#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PoseMapper.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"

using physics_math::FromB2;
using physics_math::kDegToRad;
using physics_math::kRadToDeg;
using physics_math::ToB2;

namespace {
// Compared with a squared length, so a Transform counts as moved beyond 1e-4 units.
constexpr float kTeleportSq = 1e-8f;  // smaller moves are float noise from the parent chain
// Box2D clamps a step's travel at 2 units; a kinematic trigger moved further is placed.
constexpr float kSlideSq = 1.0f;
// In degrees: it is held against Transform rotations before they are turned into radians.
constexpr float kTurnEpsilon = 1e-3f;
constexpr float kScaleEpsilon = 1e-5f;
// Box2D welds points closer than half its linear slop; a thinner box has no area to it.
constexpr float kMinSide = 1.2f * b2_linearSlop;

// Values other than Kinematic and Static fall through to a dynamic body.
b2BodyType ToB2Type(Rigidbody2D::BodyType t) {
    switch (t) {
        case Rigidbody2D::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody2D::BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Corners go from the collider's local space to world, then through b2MulT into the body's frame.
// The collider's scale and its offset from the body are thus baked into the points, because a
// Box2D body has no scale. On false, out is left untouched.
bool MakePolygon(const ColliderShape& s, const PoseMapper& pose, const b2Transform& xf,
                 b2PolygonShape& out) {
    b2Vec2 pts[4];
    for (int i = 0; i < 4; ++i) pts[i] = b2MulT(xf, ToB2(pose.Map(s.corners[i])));
    if (b2Distance(pts[0], pts[1]) < kMinSide || b2Distance(pts[1], pts[2]) < kMinSide)
        return false;
    // Set builds the convex hull itself, so a mirrored scale that reverses the corner order still
    // gives a valid polygon.
    out.Set(pts, 4);
    return true;
}

// A circle stays a circle under uneven scale, taking the larger factor: radius 0.5 at scale (2,
// -3) becomes 1.5.
bool MakeCircle(const ColliderShape& s, const PoseMapper& pose, const b2Transform& xf,
                b2CircleShape& out) {
    float r = s.radius * pose.MaxScale();
    // Written as a negated comparison so that a NaN radius is rejected as well.
    if (!(r > 0.5f * b2_linearSlop)) return false;
    out.m_p = b2MulT(xf, ToB2(pose.Map(s.center)));
    out.m_radius = r;
    return true;
}

bool Moved(Vec2 now, Vec2 synced) {
    return (now - synced).LengthSquared() > kTeleportSq;
}

// The syncs walk every body and collider of a level each step: the component far ahead, then
// the object and Box2D body of one nearer, are asked for early so the waits overlap.
constexpr size_t kAhead = 8;

// Works in two distances: at index 0 it only requests component 16, while component 8, requested
// eight rounds earlier in a running loop, is dereferenced to reach its object and body. Both
// bounds checks keep the look-ahead inside the list near its end.
template <class T, class BodyOf>
void PrefetchAhead(const std::vector<T*>& list, size_t i, BodyOf bodyOf) {
    const size_t n = list.size();
    if (i + 2 * kAhead < n) __builtin_prefetch(list[i + 2 * kAhead]);
    if (i + kAhead < n) {
        const T* c = list[i + kAhead];
        __builtin_prefetch(&c->GetObject());
        __builtin_prefetch(&c->GetObject().transform.localScale);
        if (const b2Body* b = bodyOf(c)) __builtin_prefetch(b);
    }
}
}  // namespace

// Does nothing while there is no Box2D body; CreateBody reads the same settings when it makes one.
void PhysicsWorld::ApplyBodySettings(Rigidbody2D& body) {
    if (!body.body_) return;
    body.body_->SetType(ToB2Type(body.type_));
    body.body_->SetFixedRotation(body.freezeRotation_);
    // SetType and SetFixedRotation make Box2D recompute the mass from the fixtures, so the
    // requested mass has to be put back after them.
    ApplyMass(body);
    if (body.type_ != Rigidbody2D::BodyType::Static) body.body_->SetAwake(true);
}

void PhysicsWorld::ApplyMass(Rigidbody2D& body) {
    b2Body* b = body.body_;
    if (!b || body.type_ != Rigidbody2D::BodyType::Dynamic) return;
    // Starts again from the fixtures' own mass, so repeated calls do not scale an already scaled
    // result.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // With no shapes to take a distribution from, the whole mass sits at the body's origin with no
    // rotational inertia.
    if (b->GetFixtureList() == nullptr || md.mass <= 0.0f) {
        md = b2MassData{body.mass_, b2Vec2_zero, 0.0f};
    } else {
        // Keep the shapes' centre and inertia, scaled to the mass the body asks for.
        float k = body.mass_ / md.mass;
        // Fixtures of density 1 and total area 2 give mass 2; a body asking for 6 gets k = 3, and
        // its inertia is tripled too.
        md.mass = body.mass_;
        md.I *= k;
    }
    b->SetMassData(&md);
}

// Bodies come before shapes: FindBody only returns created bodies, and CreateBody marks the
// colliders under it dirty, so the second loop attaches them in the same call.
void PhysicsWorld::Flush() {
    if (!pendingBodies_.empty()) {
        // The list is moved out first, so anything queued while the batch runs cannot invalidate
        // the iteration.
        auto batch = std::move(pendingBodies_);
        pendingBodies_.clear();
        for (Rigidbody2D* rb : batch) CreateBody(*rb);
    }
    // Repeats until nothing is left, which also covers colliders marked dirty during a batch.
    while (!dirty_.empty()) {
        auto batch = std::move(dirty_);
        dirty_.clear();
        for (Collider2D* c : batch) {
            c->dirty_ = false;
            Rebuild(*c);
        }
    }
}

// Makes either a Box2D body or a fast trigger entry. A fast trigger body gets no body_ here, which
// is why other methods check that pointer before use.
void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    rb.created_ = true;
    // Box2D bodies only: the fast path keeps its own list, so the syncs never visit bullets.
    if (!rb.fastTrigger_) {
        rb.index_ = static_cast<int>(bodies_.size());
        bodies_.push_back(&rb);
    }
    Transform& t = rb.GetTransform();
    // Recording the starting pose keeps the next SyncBeforeStep from taking it for a move by game
    // code.
    rb.syncedPos_ = t.Position();
    rb.syncedRot_ = t.Rotation();
    if (rb.fastTrigger_) {
        fast_.AddBody(rb);
    } else {
        b2BodyDef def;
        def.type = ToB2Type(rb.type_);
        def.position = ToB2(rb.syncedPos_);
        def.angle = rb.syncedRot_ * kDegToRad;
        def.linearVelocity = ToB2(rb.velocity_);
        def.angularVelocity = rb.freezeRotation_ ? 0.0f : rb.angularVelocity_ * kDegToRad;
        def.gravityScale = rb.gravityScale_;
        def.fixedRotation = rb.freezeRotation_;
        def.linearDamping = rb.linearDrag_;
        rb.body_ = world_.CreateBody(&def);
        ApplyMass(rb);
        // Force gathered before the body existed is handed over once, then zeroed so it is not
        // applied again.
        if (rb.pendingForce_.x != 0.0f || rb.pendingForce_.y != 0.0f) {
            rb.body_->ApplyForceToCenter(ToB2(rb.pendingForce_), true);
            rb.pendingForce_ = {};
        }
    }
    // Colliders below may now belong to this body instead of their old one.
    for (Collider2D* c : rb.GetObject().GetComponentsInChildren<Collider2D>())
        if (c->registered_) MarkDirty(*c);
}

// Searches the collider's own object first, then each parent, so the nearest body wins. Bodies
// still waiting for creation are passed over; CreateBody later marks the collider dirty so it can
// move to them. Null means the collider gets a static body of its own.
Rigidbody2D* PhysicsWorld::FindBody(const Collider2D& collider) const {
    for (const Object* o = &collider.GetObject(); o; o = o->transform.Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->registered_ && rb->created_) return rb;
    return nullptr;
}

// Picks the cheapest sufficient route: refresh the fast path's copy, edit the existing fixtures,
// or detach and attach again.
void PhysicsWorld::Rebuild(Collider2D& c) {
    Rigidbody2D* target = FindBody(c);
    if (target && target->fastTrigger_ && c.attached_ == target) {
        fast_.Refresh(*target);  // the fast path keeps a copy of the shapes
        return;
    }
    // The home is unchanged if the collider still sits on its target's current Box2D body or,
    // without a target, on its own static one. A collider not yet built has no body_ and takes the
    // full route.
    bool sameHome =
        c.body_ && (target ? (c.attached_ == target && c.body_ == target->body_) : c.ownsBody_);
    // Changing a shape in place keeps its contacts: no exit and enter for a resize or a flip.
    if (sameHome && UpdateShapesInPlace(c)) {
        // The new shapes have a different area, so centre and inertia must be derived again.
        if (target) ApplyMass(*target);
        return;
    }
    Detach(c);
    Attach(c, target);
}

// Returns false when the edit cannot be done in place. Earlier fixtures may already be changed by
// then, which is harmless because Rebuild goes on to destroy them all in Detach.
bool PhysicsWorld::UpdateShapesInPlace(Collider2D& c) {
    std::vector<ColliderShape> shapes;
    c.LocalShapes(shapes);
    // Shape i is written into fixture i, so the counts must agree. A shape left out for having no
    // area makes them differ and leads to a full rebuild.
    if (shapes.size() != c.fixtures_.size()) return false;
    PoseMapper pose(c.GetTransform());
    const b2Transform& xf = c.body_->GetTransform();
    for (size_t i = 0; i < shapes.size(); ++i) {
        b2Fixture* f = c.fixtures_[i];
        bool isCircle = f->GetType() == b2Shape::e_circle;
        if (shapes[i].circle != isCircle) return false;
        bool ok =
            isCircle
                ? MakeCircle(shapes[i], pose, xf, *static_cast<b2CircleShape*>(f->GetShape()))
                : MakePolygon(shapes[i], pose, xf, *static_cast<b2PolygonShape*>(f->GetShape()));
        if (!ok) return false;
        f->SetSensor(c.isTrigger_);
        f->SetFriction(c.friction_);
        f->SetRestitution(c.bounciness_);
    }
    // Re-placing the body at its own pose refreshes the broad-phase boxes of the new shapes.
    c.body_->SetTransform(c.body_->GetPosition(), c.body_->GetAngle());
    if (c.body_->GetType() != b2_staticBody)
        c.body_->SetAwake(true);  // a sleeping body would not notice
    // Without this, SyncBeforeStep would see the old scale and mark the collider dirty again on
    // every step.
    c.builtScale_ = c.GetTransform().LossyScale();
    if (c.attached_) RefreshSensorsOnly(*c.attached_);  // it may have become a trigger
    return true;
}

// Undoes Attach for either kind of body and leaves the collider without fixtures, body or owner,
// ready to be attached elsewhere.
void PhysicsWorld::Detach(Collider2D& c) {
    if (c.attached_ && c.attached_->fastTrigger_) {
        fast_.ReleaseContacts(c);
        // Attach took the collider off colliders_ for the fast path; it goes back on the list
        // here.
        ListCollider(c);
    }
    if (TilemapCollider2D* tm = c.AsTilemap()) fast_.RemoveTilemap(*tm);
    if (c.body_) {
        // Destroying an owned body takes its fixtures along. On a shared body only this collider's
        // fixtures may go, since other colliders use it too.
        if (c.ownsBody_) {
            world_.DestroyBody(c.body_);
        } else {
            for (b2Fixture* f : c.fixtures_) c.body_->DestroyFixture(f);
        }
    }
    c.fixtures_.clear();
    c.body_ = nullptr;
    c.ownsBody_ = false;
    if (Rigidbody2D* rb = c.attached_) {
        // The collider leaves the list first, so the sensor flag and the fast path's copy are
        // refreshed from the remaining colliders.
        std::erase(rb->attached_, &c);
        c.attached_ = nullptr;
        RefreshSensorsOnly(*rb);
        if (rb->fastTrigger_) fast_.Refresh(*rb);
        ApplyMass(*rb);
    }
}

// The explicit empty check matters: all_of is true for an empty list, but a body without colliders
// must not count as sensors only.
void PhysicsWorld::RefreshSensorsOnly(Rigidbody2D& rb) {
    rb.sensorsOnly_ =
        !rb.attached_.empty() && std::all_of(rb.attached_.begin(), rb.attached_.end(),
                                             [](const Collider2D* c) { return c->IsTrigger(); });
}

// Expects a collider that is detached. It ends on the fast path, on the target's Box2D body, or on
// a new static body at its own Transform.
void PhysicsWorld::Attach(Collider2D& c, Rigidbody2D* target) {
    c.attached_ = target;
    c.builtScale_ = c.GetTransform().LossyScale();
    if (target) {
        target->attached_.push_back(&c);
        RefreshSensorsOnly(*target);
    }
    if (target && target->fastTrigger_) {
        UnlistCollider(c);  // swept by the fast path, never a Box2D target or synced body
        fast_.Refresh(*target);
        // warned_ is shared with CreateFixtures, so a collider logs at most one of the two
        // warnings while the flag stays set.
        if (!c.isTrigger_ && !c.warned_) {
            c.warned_ = true;
            Log::Warning(
                c.GetObject().Path() +
                ": a fast trigger body's collider is not a trigger; it only reports overlaps");
        }
        return;
    }
    if (target) {
        c.body_ = target->body_;
    } else {
        Transform& t = c.GetTransform();
        b2BodyDef def;
        def.type = b2_staticBody;
        c.syncedPos_ = t.Position();
        c.syncedRot_ = t.Rotation();
        def.position = ToB2(c.syncedPos_);
        def.angle = c.syncedRot_ * kDegToRad;
        c.body_ = world_.CreateBody(&def);
        c.ownsBody_ = true;
    }
    CreateFixtures(c);
    // Adding a fixture with density makes Box2D recompute the body's mass, so this has to follow
    // CreateFixtures.
    if (target) ApplyMass(*target);
    if (TilemapCollider2D* tm = c.AsTilemap()) fast_.AddTilemap(*tm);
}

// Adds one fixture per usable shape to c.body_, which must already be set. Box2D clones each
// shape, so the locals in the loop may go out of scope.
void PhysicsWorld::CreateFixtures(Collider2D& c) {
    std::vector<ColliderShape> shapes;
    c.LocalShapes(shapes);
    PoseMapper pose(c.GetTransform());
    const b2Transform& xf = c.body_->GetTransform();
    b2FixtureDef def;
    // Density 1 makes each fixture's mass equal its area, the weighting that ApplyMass later
    // scales to the requested mass.
    def.density = 1.0f;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.isTrigger_;
    // The queries read this pointer back to get from a fixture to its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    bool skipped = false;
    for (const ColliderShape& s : shapes) {
        b2PolygonShape poly;
        b2CircleShape circle;
        bool ok = s.circle ? MakeCircle(s, pose, xf, circle) : MakePolygon(s, pose, xf, poly);
        if (!ok) {
            skipped = true;
            continue;
        }
        def.shape = s.circle ? static_cast<const b2Shape*>(&circle) : &poly;
        c.fixtures_.push_back(c.body_->CreateFixture(&def));
    }
    if (skipped && !c.warned_) {
        c.warned_ = true;
        Log::Warning(c.GetObject().Path() +
                     ": a collider shape has no area (size or scale 0); it is left out");
    }
}

// Pushes Transform changes first, then pending move and turn targets, then static colliders and
// scales. h is the step length in seconds and must not be zero, as it divides distances into
// velocities.
void PhysicsWorld::SyncBeforeStep(float h) {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, [](const Rigidbody2D* r) { return r->body_; });
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        if (!b) continue;
        Transform& t = rb->GetTransform();
        Vec2 p = t.Position();
        float r = t.Rotation();
        bool isStatic = rb->type_ == Rigidbody2D::BodyType::Static;
        // Compared with the last synced pose rather than the body's, so only changes made since
        // that sync count.
        const bool moved = Moved(p, rb->syncedPos_);
        const bool turned = std::fabs(r - rb->syncedRot_) > kTurnEpsilon;
        if (moved || turned) {
            const Vec2 at = FromB2(b->GetPosition());
            // A still kinematic trigger walked by its transform (an alien on patrol) pushes
            // nothing, so carrying it over the step ends where placing it would; Box2D then
            // updates its broad-phase box once, ahead of the motion, instead of twice a step.
            const bool slide =
                !turned && rb->type_ == Rigidbody2D::BodyType::Kinematic && rb->sensorsOnly_ &&
                !rb->hasMove_ && !rb->hasTurn_ && b->GetLinearVelocity() == b2Vec2_zero &&
                b->GetAngularVelocity() == 0.0f && (p - at).LengthSquared() <= kSlideSq;
            if (slide) {
                // A shift of 0.5 units with h = 0.02 gives 25 units per second, which covers
                // exactly 0.5 in the step. slid_ tells SyncAfterStep to stop the body again.
                b->SetLinearVelocity(ToB2((p - at) / h));
                b->SetAwake(true);
                rb->slid_ = true;
            } else {
                b->SetTransform(ToB2(p), r * kDegToRad);
                if (!isStatic) b->SetAwake(true);
            }
            rb->syncedPos_ = p;
            rb->syncedRot_ = r;
        }
        if (rb->hasMove_) {
            // A static body is not moved by velocity, so it is placed at once; SyncAfterStep then
            // writes the new pose to its Transform.
            if (isStatic) {
                b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
            } else {
                // The body travels to the target under a temporary velocity, measured from the
                // pose pushed above. SyncAfterStep restores the saved one.
                rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
                b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) / h));
                b->SetAwake(true);
            }
        }
        if (rb->hasTurn_) {
            if (isStatic) {
                b->SetTransform(b->GetPosition(), rb->turnTarget_ * kDegToRad);
            } else {
                rb->savedAngular_ = b->GetAngularVelocity();
                b->SetAngularVelocity((rb->turnTarget_ * kDegToRad - b->GetAngle()) / h);
                b->SetAwake(true);
            }
        }
    }
    for (size_t i = 0; i < colliders_.size(); ++i) {
        PrefetchAhead(colliders_, i, [](const Collider2D* r) { return r->body_; });
        Collider2D* c = colliders_[i];
        if (!c->body_) continue;
        Transform& t = c->GetTransform();
        // Only colliders with their own static body follow their Transform here; the others are
        // carried by their Rigidbody2D's body.
        if (c->ownsBody_) {
            Vec2 p = t.Position();
            float r = t.Rotation();
            if (Moved(p, c->syncedPos_) || std::fabs(r - c->syncedRot_) > kTurnEpsilon) {
                c->body_->SetTransform(ToB2(p), r * kDegToRad);
                c->syncedPos_ = p;
                c->syncedRot_ = r;
            }
        }
        // LossyScale includes the parents, so scaling an ancestor also triggers a rebuild.
        Vec2 s = t.LossyScale();
        if (std::fabs(s.x - c->builtScale_.x) > kScaleEpsilon ||
            std::fabs(s.y - c->builtScale_.y) > kScaleEpsilon)
            MarkDirty(*c);
    }
    // Runs after the loop because a rebuild can change colliders_, and before the step so that
    // Box2D sees the new shapes.
    if (!dirty_.empty()) Flush();
}

// Ends the temporary velocities set by SyncBeforeStep, then copies poses back to the Transforms.
void PhysicsWorld::SyncAfterStep() {
    for (size_t i = 0; i < bodies_.size(); ++i) {
        PrefetchAhead(bodies_, i, [](const Rigidbody2D* r) { return r->body_; });
        Rigidbody2D* rb = bodies_[i];
        b2Body* b = rb->body_;
        if (!b) continue;
        if (rb->slid_) {
            // Still again; its transform already stands where the step took it.
            rb->slid_ = false;
            // Left in place, the carrying velocity would move the body on in the next step.
            // Skipping the rest is fine, as a slid body has no pending move or turn.
            b->SetLinearVelocity(b2Vec2_zero);
            continue;
        }
        bool isStatic = rb->type_ == Rigidbody2D::BodyType::Static;
        if (rb->hasMove_) {
            // Otherwise the velocity that reached the target would keep driving the body in later
            // steps.
            if (!isStatic) b->SetLinearVelocity(ToB2(rb->savedVelocity_));
            rb->hasMove_ = false;
        }
        if (rb->hasTurn_) {
            if (!isStatic) b->SetAngularVelocity(rb->savedAngular_);
            rb->hasTurn_ = false;
        }
        Transform& t = rb->GetTransform();
        Vec2 p = FromB2(b->GetPosition());
        // Bodies that did not move skip the Transform write.
        if (p != rb->syncedPos_) {
            t.SetPosition(p);
            // Read back instead of storing p, because a trip through the parent chain can round
            // it; the next SyncBeforeStep compares against what the Transform returns.
            rb->syncedPos_ = t.Position();
        }
        float r = b->GetAngle() * kRadToDeg;
        if (std::fabs(r - rb->syncedRot_) > 1e-6f) {
            t.SetRotation(r);
            rb->syncedRot_ = t.Rotation();
        }
    }
}
