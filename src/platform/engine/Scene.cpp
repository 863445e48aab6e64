#include "platform/engine/Scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Time.h"

Scene::Scene(std::string path) : path_(std::move(path)) {}

Scene::~Scene() {
    DestroyAll();
}

Object* Scene::CreateObject(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(std::move(name), this);
    Object* raw = o.get();
    AddObject(std::move(o));
    if (parent) raw->transform.SetParent(parent);
    return raw;
}

void Scene::RemoveFromPasses(Component* c) {
    for (int pass = 0; pass < kPasses; ++pass) RemoveFromPass(static_cast<Pass>(pass), c);
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> roots;
    for (auto& o : objects_.items)
        if (o && !o->transform.Parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

Object* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Object* r : RootObjects()) {
        if (r->name != head) continue;
        if (slash == std::string_view::npos) return r;
        if (Object* found = r->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

std::vector<Object*> Scene::FindObjectsWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_.items)
        if (o && !o->IsDestroyed() && o->tag == tag) out.push_back(o.get());
    return out;
}

void Scene::Activate() {
    live_ = true;
    for (Object* r : RootObjects()) r->WakeSubtree();
}

void Scene::RegisterComponent(Component* c) {
    pendingStart_.push_back(c);
    if (!c->updateIsNoop_) AddToPass(kUpdate, c);
    if (!c->lateUpdateIsNoop_) AddToPass(kLate, c);
    if (c->runner_) RegisterRoutineOwner(c);
}

void Scene::Unpark(Component* c) {
    if (!c->startParked_) return;
    c->startParked_ = false;
    pendingStart_.push_back(c);
}

void Scene::RegisterRoutineOwner(Component* c) {
    AddToPass(kRoutine, c);
    c->inRoutineList_ = true;
}

void Scene::RunStart() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    batch.swap(pendingStart_);
    for (Component* c : batch) {
        if (c->destroyed_ || c->started_) continue;
        if (c->IsActiveAndEnabled() && c->awoken_) {
            c->started_ = true;
            c->Start();
        } else {
            // Set aside until it is enabled in an active object (Unpark): a level's inactive
            // parts are not looked at again every frame.
            c->startParked_ = true;
        }
    }
}

namespace {
// The per-frame passes visit thousands of components spread over the heap: asking early for
// a component further down the list, and for the object of one nearer, lets those fetches
// overlap instead of each pass waiting on memory once per component.
constexpr size_t kAhead = 8;

void PrefetchAhead(const std::vector<Component*>& list, size_t i, size_t n) {
    if (i + 2 * kAhead < n)
        __builtin_prefetch(list[i + 2 * kAhead]);  // a hole's nullptr is harmless
    if (i + kAhead < n)
        if (const Component* c = list[i + kAhead]) __builtin_prefetch(Scene::ObjectOf(*c));
}
}  // namespace

void Scene::RunUpdate() {
    auto& list = passes_[kUpdate];
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(list.items, i, n);
        Component* c = list.items[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) {
            c->Update();
            if (c->updateIsNoop_) RemoveFromPass(kUpdate, c);  // its Update does nothing
        }
    }
}

void Scene::RunRoutines() {
    auto& list = passes_[kRoutine];
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(list.items, i, n);
        Component* c = list.items[i];
        if (c && c->RoutinesDue() && c->IsActiveAndEnabled()) c->TickRoutines();
    }
}

void Scene::RunLateUpdate() {
    auto& list = passes_[kLate];
    const size_t n = list.items.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(list.items, i, n);
        Component* c = list.items[i];
        if (c && c->started_ && c->IsActiveAndEnabled()) {
            c->LateUpdate();
            if (c->lateUpdateIsNoop_) RemoveFromPass(kLate, c);
        }
    }
}

void Scene::ScheduleDelayedDestroy(Object* o) {
    delayed_.push({o->DestroyAt(), Ref<Object>(o)});
}

void Scene::NoteDestroyed(Object* o) {
    destroyedObjects_.push_back(o);
    dirty_ = true;
}

void Scene::NoteComponentDestroyed(Component* c) {
    destroyedComponents_.push_back(c);
    dirty_ = true;
}

namespace {
// The frame's destroyed objects or components, to be struck from lists of the whole scene's: a
// bit per hashed address rules out nearly every entry with one test, so a sweep of a list runs
// at the speed of reading it instead of searching for each entry.
class PointerSet {
  public:
    template <class T>
    explicit PointerSet(const std::vector<T*>& items) : items_(items.begin(), items.end()) {
        std::sort(items_.begin(), items_.end());
        // About 64 bits per item, so that the few entries wrongly let through stay as few
        // however many went this frame.
        size_t bits = kMinBits;
        while (bits < 64 * items_.size()) bits *= 2;
        mask_ = bits - 1;
        bits_.assign(bits / 64, 0);
        for (const void* p : items_) bits_[Hash(p) >> 6] |= uint64_t{1} << (Hash(p) & 63);
    }
    bool Contains(const void* p) const {
        const size_t h = Hash(p);
        return ((bits_[h >> 6] >> (h & 63)) & 1) &&
               std::binary_search(items_.begin(), items_.end(), p);
    }

  private:
    static constexpr size_t kMinBits = 4096;
    size_t Hash(const void* p) const {
        const auto v = reinterpret_cast<uintptr_t>(p);
        return ((v >> 4) ^ (v >> 17)) & mask_;
    }
    std::vector<uint64_t> bits_;
    size_t mask_ = kMinBits - 1;
    std::vector<const void*> items_;
};
}  // namespace

void Scene::CollectDestroyed() {
    // Delayed destroys, soonest first; an entry whose time was moved on by a later Destroy
    // call is skipped (that call queued its own entry).
    while (!delayed_.empty() && delayed_.top().at <= Time::time) {
        Object* o = delayed_.top().object.Get();
        delayed_.pop();
        if (o && Time::time >= o->DestroyAt()) Object::Destroy(o);
    }
    // Callbacks may destroy more objects; repeat until nothing new is marked. Only the objects
    // and components named in this frame's destroys are visited (each leaves a hole where it
    // stood in a list), so the cost follows what was destroyed, not the size of the scene.
    for (int round = 0; dirty_ && round < 64; ++round) {
        dirty_ = false;
        std::vector<Object*> victims;
        victims.swap(destroyedObjects_);
        std::vector<Component*> gone;
        gone.swap(destroyedComponents_);
        std::vector<std::shared_ptr<Object>> keepAlive;  // freed at the end of the round
        keepAlive.reserve(victims.size());
        for (Object* o : victims) keepAlive.push_back(o->shared_from_this());
        // Components destroyed on their own are freed by their owner below: their owners are
        // taken first, each once, and nothing of theirs is read after.
        std::vector<Object*> owners;
        for (Component* c : gone) {
            RemoveFromPasses(c);
            if (c->object_ && !c->object_->IsDestroyed() &&
                std::find(owners.begin(), owners.end(), c->object_) == owners.end())
                owners.push_back(c->object_);
        }
        for (Object* o : victims)
            for (auto& c : o->Components()) {
                RemoveFromPasses(c.get());
                gone.push_back(c.get());
            }
        if (!pendingStart_.empty()) {
            const PointerSet goneSet(gone);
            std::erase_if(pendingStart_, [&goneSet](Component* c) { return goneSet.Contains(c); });
        }
        for (Object* o : victims) o->DisableSubtree();
        for (Object* o : victims) o->RemoveDestroyedComponents();
        for (Object* o : owners) o->RemoveDestroyedComponents();
        for (Object* o : victims) {
            if (Object* p = o->transform.Parent(); p && !p->IsDestroyed())
                o->transform.SetParent(nullptr);
        }
        for (Object* o : victims) RemoveObject(o);
        // the victims are freed here, with keepAlive, after every list stopped naming them
    }
    for (int pass = 0; pass < kPasses; ++pass)
        passes_[pass].CompactIfSparse([pass](Component& c) -> int& { return c.passSlot_[pass]; });
    objects_.CompactIfSparse([](Object& o) -> int& { return o.sceneSlot_; });
}

void Scene::MoveObjectTo(Object* o, Scene& other) {
    std::vector<Object*> subtree{o};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Object* ch : subtree[i]->transform.Children()) subtree.push_back(ch);
    for (Object* x : subtree) {
        const int slot = x->sceneSlot_;
        if (slot < 0 || slot >= static_cast<int>(objects_.items.size()) ||
            objects_.items[slot].get() != x)
            continue;
        std::shared_ptr<Object> keep = objects_.items[slot];
        RemoveObject(x);
        other.AddObject(std::move(keep));
        for (auto& c : x->Components()) {
            Component* raw = c.get();
            // Each list the component is in here, it joins there too.
            if (auto at = std::find(pendingStart_.begin(), pendingStart_.end(), raw);
                at != pendingStart_.end()) {
                pendingStart_.erase(at);
                other.pendingStart_.push_back(raw);
            }
            for (int pass = 0; pass < kPasses; ++pass) {
                if (raw->passSlot_[pass] < 0) continue;
                RemoveFromPass(static_cast<Pass>(pass), raw);
                other.AddToPass(static_cast<Pass>(pass), raw);
            }
        }
        x->SetScene(&other);
    }
}

void Scene::DestroyAll() {
    for (auto& o : objects_.items)
        if (o && !o->transform.Parent()) Object::Destroy(o.get());
    for (auto& o : objects_.items)
        if (o) o->MarkDestroyed();
    while (!delayed_.empty()) delayed_.pop();
    dirty_ = true;
    CollectDestroyed();
    objects_.Clear();
    pendingStart_.clear();
    for (auto& list : passes_) list.Clear();
}
