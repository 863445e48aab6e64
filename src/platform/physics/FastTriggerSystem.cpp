#include "platform/physics/FastTriggerSystem.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/ContactEvent.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PoseMapper.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"

using physics_math::FromB2;

namespace {
// How many records ahead the step asks for a body's Transform: the bodies lie all over the
// heap, and fetching several at once hides most of the wait.
constexpr size_t kPrefetchAhead = 8;

// The segment p + t d (t in 0..1 is the step) against a box: the parameters where it enters
// and leaves. A box already overlapped at the start enters at t <= 0.
bool Slab(Vec2 p, Vec2 d, Vec2 mn, Vec2 mx, float& tIn, float& tOut) {
    tIn = -std::numeric_limits<float>::infinity();
    tOut = std::numeric_limits<float>::infinity();
    const float pc[2] = {p.x, p.y}, dc[2] = {d.x, d.y}, lo[2] = {mn.x, mn.y}, hi[2] = {mx.x, mx.y};
    for (int i = 0; i < 2; ++i) {
        if (std::fabs(dc[i]) < 1e-12f) {
            if (pc[i] < lo[i] || pc[i] > hi[i]) return false;
            continue;
        }
        float inv = 1.0f / dc[i];
        float t1 = (lo[i] - pc[i]) * inv, t2 = (hi[i] - pc[i]) * inv;
        if (t1 > t2) std::swap(t1, t2);
        tIn = std::max(tIn, t1);
        tOut = std::min(tOut, t2);
        if (tIn > tOut) return false;
    }
    return tOut >= 0.0f && tIn <= 1.0f;
}

bool Destroyed(const Collider2D& c) {
    return c.GetObject().IsDestroyed();
}

void Prefetch(const void* p) {
    __builtin_prefetch(p);
}
}  // namespace

Object* FastTriggerSystem::Body::object() const {
    return transform->Owner();
}

void FastTriggerSystem::AddBody(Rigidbody2D& body) {
    if (body.fastIndex_ >= 0) return;
    body.fastKinematic_ = !IsDynamic(body);
    std::vector<Body>& list = ListOf(body);
    body.fastIndex_ = static_cast<int>(list.size());
    list.push_back({});
    list.back().rb = &body;
    Load(list.back());
}

// Swap-and-pop: a level loses many bullets a frame, so a search of the list per removal
// would cost the square of the bullet count.
void FastTriggerSystem::RemoveBody(Rigidbody2D& body) {
    std::vector<Body>& list = ListOf(body);
    const int i = body.fastIndex_;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i].rb != &body) return;
    if (static_cast<size_t>(i) + 1 != list.size()) {
        list[i] = list.back();
        list[i].rb->fastIndex_ = i;
    }
    list.pop_back();
    body.fastIndex_ = -1;
}

void FastTriggerSystem::Refresh(Rigidbody2D& body) {
    std::vector<Body>& list = ListOf(body);
    const int i = body.fastIndex_;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i].rb != &body) return;
    if (body.fastKinematic_ == IsDynamic(body)) {
        // Its type changed sides: it moves to the other list (its held contacts stay).
        RemoveBody(body);
        AddBody(body);
        return;
    }
    Load(list[i]);
}

std::vector<FastTriggerSystem::Body>& FastTriggerSystem::ListOf(const Rigidbody2D& rb) {
    return rb.fastKinematic_ ? kinematic_ : dynamic_;
}

bool FastTriggerSystem::IsDynamic(const Rigidbody2D& rb) {
    return rb.type_ == Rigidbody2D::BodyType::Dynamic;
}

bool FastTriggerSystem::MovesByVelocityAlone(const Rigidbody2D& rb) {
    if (rb.type_ == Rigidbody2D::BodyType::Static || rb.hasMove_ || rb.hasTurn_) return false;
    // Gravity, drag and forces act on dynamic bodies only, as in Box2D.
    return rb.type_ == Rigidbody2D::BodyType::Kinematic ||
           (rb.gravityScale_ == 0.0f && !(rb.linearDrag_ > 0.0f) && rb.pendingForce_.x == 0.0f &&
            rb.pendingForce_.y == 0.0f);
}

void FastTriggerSystem::Load(Body& record) {
    Rigidbody2D& rb = *record.rb;
    record.transform = &rb.GetTransform();
    record.velocity = rb.velocity_;
    record.plain = MovesByVelocityAlone(rb);
    record.collider = nullptr;
    record.serial = 0;
    record.several = false;
    record.contacts = false;
    for (Collider2D* c : rb.attached_)
        record.contacts = record.contacts || !c->fastContacts_.empty();
    if (rb.attached_.empty()) return;
    if (rb.attached_.size() == 1 && !rb.attached_[0]->AsTilemap()) {
        shapes_.clear();
        rb.attached_[0]->LocalShapes(shapes_);
        if (shapes_.size() == 1) {
            record.collider = rb.attached_[0];
            // Known without a visit only when the collider is on the body's own object (its
            // layer is then the one taken with the box).
            record.serial =
                &record.collider->GetObject() == &rb.GetObject() ? record.collider->serial_ : 0;
            const ColliderShape& shape = shapes_[0];
            record.circle = shape.circle;
            record.center = shape.center;
            if (shape.circle) {
                record.half = {shape.radius, shape.radius};
            } else {
                // A box piece is axis-aligned in local space: its corners span centre +- half.
                const Vec2 lo{std::min(shape.corners[0].x, shape.corners[2].x),
                              std::min(shape.corners[0].y, shape.corners[2].y)};
                const Vec2 hi{std::max(shape.corners[0].x, shape.corners[2].x),
                              std::max(shape.corners[0].y, shape.corners[2].y)};
                record.center = (lo + hi) * 0.5f;
                record.half = (hi - lo) * 0.5f;
            }
            return;
        }
    }
    record.several = true;
}

void FastTriggerSystem::AddTilemap(TilemapCollider2D& tilemap) {
    tilemaps_.push_back(&tilemap);
}

void FastTriggerSystem::RemoveTilemap(TilemapCollider2D& tilemap) {
    std::erase(tilemaps_, &tilemap);
}

void FastTriggerSystem::AddTarget(Collider2D& c, const Bounds2D& box, bool dynamic,
                                  TilemapCollider2D* tilemap) {
    AddTarget(c, &c.GetObject(), c.GetObject().layer, c.serial_, box, dynamic, tilemap);
}

void FastTriggerSystem::AddTarget(Collider2D& c, const Object* object, int layer, uint64_t serial,
                                  const Bounds2D& box, bool dynamic, TilemapCollider2D* tilemap) {
    if (dynamic) {
        dynamicTargets_.push_back(static_cast<uint32_t>(targets_.size()));
        dynamicBoxes_.push_back(box);
    }
    targets_.push_back(&c);
    targetInfo_.push_back({object, Layers::Bit(layer), serial, dynamic, tilemap,
                           tilemap ? tilemap->CellSize() : Vec2{}});
    layerBits_.push_back(Layers::Bit(layer));
    boxes_.push_back(box);
}

void FastTriggerSystem::BuildTargets(const std::vector<Collider2D*>& colliders) {
    targets_.clear();
    targetInfo_.clear();
    boxes_.clear();
    layerBits_.clear();
    dynamicTargets_.clear();
    dynamicBoxes_.clear();
    for (Collider2D* c : colliders) {
        if (c->fixtures_.empty() || c->AsTilemap() || Destroyed(*c)) continue;
        bool any = false;
        Bounds2D box;
        for (b2Fixture* f : c->fixtures_)
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                const b2AABB& a = f->GetAABB(i);
                Bounds2D piece{FromB2(a.lowerBound), FromB2(a.upperBound)};
                box = any ? box.Union(piece) : piece;
                any = true;
            }
        AddTarget(*c, box, c->fixtures_.front()->GetBody()->GetType() == b2_dynamicBody);
    }
    // Tile maps by their whole grid's box: a level of several maps costs a bullet only the
    // maps it flies over.
    for (TilemapCollider2D* tm : tilemaps_) {
        if (Destroyed(*tm) || tm->Columns() <= 0 || tm->Rows() <= 0) continue;
        const Vec2 origin = tm->GridOrigin(), cs = tm->CellSize();
        AddTarget(*tm,
                  {origin, origin + Vec2{cs.x * static_cast<float>(tm->Columns()),
                                         cs.y * static_cast<float>(tm->Rows())}},
                  false, tm);
    }
    // The dynamic fast bodies meet the kinematic ones where these stand as the step begins.
    // Those (a level's hundreds of aliens) get a grid of their own, after the colliders'.
    bodyTargetsFrom_ = targets_.size();
    if (!dynamic_.empty()) {
        for (size_t i = 0; i < kinematic_.size(); ++i) {
            // One destroyed this frame is still a target until it is collected; what it meets
            // then is not reported (RecordTrigger drops it).
            const Body& b = kinematic_[i];
            if (b.collider && b.serial) {
                // From the record alone: the collider itself is not visited.
                AddTarget(*b.collider, b.object(), b.layer, b.serial, b.box, false, nullptr);
            } else if (b.collider) {
                AddTarget(*b.collider, b.box, false);
            } else if (b.several) {
                for (Collider2D* c : b.rb->attached_)
                    if (!c->AsTilemap() && !Destroyed(*c)) AddTarget(*c, c->Bounds(), false);
            }
        }
    }
    const std::span<const Bounds2D> boxes(boxes_);
    const std::span<const uint32_t> bits(layerBits_);
    grid_.Build(boxes.first(bodyTargetsFrom_), bits.first(bodyTargetsFrom_));
    bodyGrid_.Build(boxes.subspan(bodyTargetsFrom_), bits.subspan(bodyTargetsFrom_));
    if (!kinematic_.empty()) dynamicGrid_.Build(dynamicBoxes_);
}

void FastTriggerSystem::Step(float h, Vec2 gravity, const std::vector<Collider2D*>& colliders) {
    if (dynamic_.empty() && kinematic_.empty()) return;
    // Where the kinematic bodies stand: their boxes serve as targets and as their own sweeps'
    // starts, so each Transform is read once a step.
    for (size_t i = 0; i < kinematic_.size(); ++i) {
        if (i + kPrefetchAhead < kinematic_.size()) {
            Prefetch(kinematic_[i + kPrefetchAhead].transform);
            Prefetch(&kinematic_[i + kPrefetchAhead].transform->localScale);
        }
        Body& b = kinematic_[i];
        b.layer = b.object()->layer;
        if (b.collider) b.box = PoseMapper(*b.transform).MapBox(b.center, b.half, b.circle);
    }
    BuildTargets(colliders);
    StepBodies(kinematic_, h, gravity, true);
    StepBodies(dynamic_, h, gravity, false);
}

void FastTriggerSystem::StepBodies(std::vector<Body>& list, float h, Vec2 gravity,
                                   bool dynamicOnly) {
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        // The records themselves, further ahead: a long level's list does not stay in cache
        // from one step to the next, and the next entries' fields are read below.
        if (i + 2 * kPrefetchAhead < n) {
            const char* record = reinterpret_cast<const char*>(&list[i + 2 * kPrefetchAhead]);
            Prefetch(record);
            Prefetch(record + sizeof(Body) - 1);
        }
        if (i + kPrefetchAhead < n) {
            const Body& ahead = list[i + kPrefetchAhead];
            // The transform, and the object's layer and flags, which sit just before it.
            Prefetch(reinterpret_cast<const char*>(ahead.transform) - 8);
            Prefetch(&ahead.transform->localScale);
        }
        Body& b = list[i];
        Transform& t = *b.transform;
        if (b.plain) {
            const Vec2 d = b.velocity * h;
            // A kinematic body's box was taken as the step began; a bullet's is taken now.
            Sweep(b, d, dynamicOnly, dynamicOnly ? &b.box : nullptr);
            if (d.x != 0.0f || d.y != 0.0f) t.SetPosition(t.Position() + d);
        } else {
            const Vec2 p0 = t.Position();
            const Vec2 d = Integrate(b, h, gravity);  // may turn it: its box is taken after
            Sweep(b, d, dynamicOnly, nullptr);
            if (d.x != 0.0f || d.y != 0.0f) t.SetPosition(p0 + d);
        }
    }
}

Vec2 FastTriggerSystem::Integrate(Body& b, float h, Vec2 gravity) {
    Rigidbody2D* rb = b.rb;
    Transform& t = *b.transform;
    Vec2 v = rb->velocity_;
    if (IsDynamic(*rb)) {
        v += (gravity * rb->gravityScale_ + rb->pendingForce_ / rb->mass_) * h;
        if (rb->linearDrag_ > 0.0f) v *= 1.0f / (1.0f + h * rb->linearDrag_);
    }
    rb->pendingForce_ = {};
    if (rb->type_ == Rigidbody2D::BodyType::Static) v = {};
    rb->velocity_ = v;
    Vec2 p0 = t.Position();
    Vec2 p1 = rb->hasMove_ ? rb->moveTarget_ : p0 + v * h;
    rb->hasMove_ = false;
    if (rb->hasTurn_) {
        t.SetRotation(rb->turnTarget_);
        rb->hasTurn_ = false;
    }
    b.velocity = v;
    b.plain = MovesByVelocityAlone(*rb);  // the one-off move, turn and force are spent
    return p1 - p0;
}

void FastTriggerSystem::Sweep(Body& b, Vec2 delta, bool dynamicOnly, const Bounds2D* known) {
    if (b.several) {
        for (Collider2D* c : b.rb->attached_) SweepCollider(*c, delta, dynamicOnly);
        return;
    }
    if (!b.collider) return;
    hits_.clear();
    Object* object = b.object();
    const Bounds2D start =
        known ? *known : PoseMapper(*b.transform).MapBox(b.center, b.half, b.circle);
    const int layer = known ? b.layer : object->layer;
    QueryTargets(object, layer, start, delta, dynamicOnly);
    // The common case, a bullet in open air, ends here without touching its components.
    if (hits_.empty() && !b.contacts) return;
    if (object->IsDestroyed()) return;  // it reports nothing more; its contacts are dropped
    RecordEnterExit(*b.collider);
    b.contacts = !b.collider->fastContacts_.empty();
}

void FastTriggerSystem::SweepCollider(Collider2D& collider, Vec2 delta, bool dynamicOnly) {
    if (Destroyed(collider)) return;
    hits_.clear();
    const Bounds2D start = collider.Bounds();
    const int layer = collider.GetObject().layer;
    QueryTargets(&collider.GetObject(), layer, start, delta, dynamicOnly);
    RecordEnterExit(collider);
}

void FastTriggerSystem::QueryTargets(const Object* self, int layer, const Bounds2D& start,
                                     Vec2 delta, bool dynamicOnly) {
    const Vec2 he = start.Extents();
    const Vec2 c0 = start.Center();
    const Bounds2D swept = start.Union(start.Translated(delta));
    const uint32_t ignored = world_.IgnoredLayers(layer);
    auto test = [&](uint32_t i) {
        const Target& target = targetInfo_[i];
        if (target.object == self || (ignored & target.layerBit)) return;
        const Bounds2D& box = boxes_[i];
        if (target.tilemap) return SweepTilemap(target, box, c0, he, swept, delta);
        float tIn, tOut;
        if (!Slab(c0, delta, box.min - he, box.max + he, tIn, tOut)) return;
        hits_.push_back({std::max(tIn, 0.0f), tOut >= 1.0f, targets_[i], target.serial});
    };
    if (dynamicOnly)
        dynamicGrid_.Query(swept, [&](uint32_t k) { test(dynamicTargets_[k]); });
    else {
        // An ignored layer's targets are passed over in the grids, and the bodies' grid as a
        // whole when it holds only ignored layers (an alien's shot among the aliens).
        grid_.Query(swept, test, ignored);
        const uint32_t from = static_cast<uint32_t>(bodyTargetsFrom_);
        bodyGrid_.Query(
            swept, [&](uint32_t k) { test(from + k); }, ignored);
    }
}

void FastTriggerSystem::SweepTilemap(const Target& target, const Bounds2D& box, Vec2 c0, Vec2 he,
                                     const Bounds2D& swept, Vec2 delta) {
    TilemapCollider2D& tm = *target.tilemap;
    const Vec2 origin = box.min, cs = target.cellSize;
    const int cols = tm.Columns(), rows = tm.Rows();
    // As in the grid: whole counts let the raw values stand for their floors.
    const float fx0 = (swept.min.x - origin.x) / cs.x;
    const float fy0 = (swept.min.y - origin.y) / cs.y;
    const float fx1 = (swept.max.x - origin.x) / cs.x;
    const float fy1 = (swept.max.y - origin.y) / cs.y;
    if (!(fx1 >= 0.0f && fy1 >= 0.0f && fx0 < cols && fy0 < rows)) return;  // NaN fails too
    int x0 = static_cast<int>(std::max(fx0, 0.0f)), y0 = static_cast<int>(std::max(fy0, 0.0f));
    int x1 = static_cast<int>(std::min(fx1, cols - 1.0f));
    int y1 = static_cast<int>(std::min(fy1, rows - 1.0f));
    bool any = false, atEnd = false;
    float first = 2.0f;
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx) {
            if (!tm.IsSolidCell(cx, cy)) continue;
            Vec2 mn{origin.x + cx * cs.x, origin.y + cy * cs.y};
            float tIn, tOut;
            if (!Slab(c0, delta, mn - he, mn + cs + he, tIn, tOut)) continue;
            any = true;
            first = std::min(first, std::max(tIn, 0.0f));
            atEnd = atEnd || tOut >= 1.0f;
        }
    if (any) hits_.push_back({first, atEnd, &tm, target.serial});
}

void FastTriggerSystem::RecordEnterExit(Collider2D& collider) {
    auto& prev = collider.fastContacts_;
    if (hits_.empty() && prev.empty()) return;  // the common case: flying through empty space
    auto held = [&](uint64_t serial) {
        return std::any_of(prev.begin(), prev.end(),
                           [&](const Collider2D::FastContact& f) { return f.serial == serial; });
    };
    // Still inside exactly what it was inside (a shot leaving its shooter, a bolt in a slow
    // alien): nothing begins or ends.
    if (hits_.size() == prev.size() && std::all_of(hits_.begin(), hits_.end(), [&](const Hit& h) {
            return h.atEnd && held(h.serial);
        }))
        return;
    std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) { return a.t < b.t; });
    next_.clear();
    for (const Hit& h : hits_) {
        if (!held(h.serial)) world_.RecordTrigger(collider, *h.collider, true);
        if (h.atEnd)
            next_.push_back({h.serial, h.collider->self_});
        else
            world_.RecordTrigger(collider, *h.collider, false);  // passed through within the step
    }
    for (const auto& p : prev) {
        bool stillHit = std::any_of(hits_.begin(), hits_.end(),
                                    [&](const Hit& h) { return h.serial == p.serial; });
        if (!stillHit)
            if (Collider2D* other = p.other.Get()) world_.RecordTrigger(collider, *other, false);
    }
    prev.swap(next_);
}

void FastTriggerSystem::ReleaseContacts(Collider2D& collider) {
    for (const auto& p : collider.fastContacts_)
        if (Collider2D* other = p.other.Get()) world_.RecordTrigger(collider, *other, false);
    collider.fastContacts_.clear();
    if (Rigidbody2D* rb = collider.attached_; rb && rb->fastTrigger_) Refresh(*rb);
}
