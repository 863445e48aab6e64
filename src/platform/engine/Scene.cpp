#include "platform/engine/Scene.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/Time.h"

Scene::Scene(std::string path) : path_(std::move(path)) {}

Scene::~Scene() { DestroyAll(); }

Object* Scene::CreateObject(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(std::move(name), this);
    Object* raw = o.get();
    objects_.push_back(std::move(o));
    if (parent) raw->transform.SetParent(parent);
    return raw;
}

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> roots;
    for (auto& o : objects_)
        if (!o->transform.Parent() && !o->IsDestroyed()) roots.push_back(o.get());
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
    for (auto& o : objects_)
        if (!o->IsDestroyed() && o->tag == tag) out.push_back(o.get());
    return out;
}

void Scene::Activate() {
    live_ = true;
    for (Object* r : RootObjects()) r->WakeSubtree();
}

void Scene::RegisterComponent(Component* c) {
    pendingStart_.push_back(c);
    if (!c->updateIsNoop_) updateList_.push_back(c);
    if (!c->lateUpdateIsNoop_) lateList_.push_back(c);
    if (c->runner_) RegisterRoutineOwner(c);
}

void Scene::Unpark(Component* c) {
    if (!c->startParked_) return;
    c->startParked_ = false;
    pendingStart_.push_back(c);
}

void Scene::RegisterRoutineOwner(Component* c) {
    routineList_.push_back(c);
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

template <class List>
void PrefetchAhead(const List& list, size_t i, size_t n) {
    if (i + 2 * kAhead < n) __builtin_prefetch(list[i + 2 * kAhead]);
    if (i + kAhead < n) __builtin_prefetch(Scene::ObjectOf(*list[i + kAhead]));
}
}  // namespace

void Scene::RunUpdate() {
    bool prune = false;
    const size_t n = updateList_.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(updateList_, i, n);
        Component* c = updateList_[i];
        if (c->started_ && c->IsActiveAndEnabled()) {
            c->Update();
            prune |= c->updateIsNoop_;
        }
    }
    if (prune) std::erase_if(updateList_, [](Component* c) { return c->updateIsNoop_; });
}

void Scene::RunRoutines() {
    const size_t n = routineList_.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(routineList_, i, n);
        Component* c = routineList_[i];
        if (c->RoutinesDue() && c->IsActiveAndEnabled()) c->TickRoutines();
    }
}

void Scene::RunLateUpdate() {
    bool prune = false;
    const size_t n = lateList_.size();
    for (size_t i = 0; i < n; ++i) {
        PrefetchAhead(lateList_, i, n);
        Component* c = lateList_[i];
        if (c->started_ && c->IsActiveAndEnabled()) {
            c->LateUpdate();
            prune |= c->lateUpdateIsNoop_;
        }
    }
    if (prune) std::erase_if(lateList_, [](Component* c) { return c->lateUpdateIsNoop_; });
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
        return ((bits_[h >> 6] >> (h & 63)) & 1) && std::binary_search(items_.begin(), items_.end(), p);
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
    if (!dirty_) return;
    // Callbacks may destroy more objects; repeat until nothing new is marked. Only the objects
    // and components named in this frame's destroys are visited, so the cost follows what was
    // destroyed, not the size of the scene.
    for (int round = 0; dirty_ && round < 64; ++round) {
        dirty_ = false;
        std::vector<Object*> victims;
        victims.swap(destroyedObjects_);
        std::vector<Component*> gone;
        gone.swap(destroyedComponents_);
        std::vector<std::shared_ptr<Object>> keepAlive;  // freed at the end of the round
        keepAlive.reserve(victims.size());
        for (Object* o : victims) keepAlive.push_back(o->shared_from_this());
        for (Object* o : victims) o->DisableSubtree();
        for (Object* o : victims) o->RemoveDestroyedComponents();
        for (Component* c : gone)
            if (c->object_ && !c->object_->IsDestroyed()) c->object_->RemoveDestroyedComponents();
        for (Object* o : victims)
            for (auto& c : o->Components()) gone.push_back(c.get());
        const PointerSet goneSet(gone);
        auto isGone = [&goneSet](Component* c) { return goneSet.Contains(c); };
        for (auto* list : {&pendingStart_, &updateList_, &lateList_, &routineList_}) std::erase_if(*list, isGone);
        for (Object* o : victims) {
            if (Object* p = o->transform.Parent(); p && !p->IsDestroyed()) o->transform.SetParent(nullptr);
        }
        const PointerSet victimSet(victims);
        std::erase_if(objects_, [&victimSet](const std::shared_ptr<Object>& o) { return victimSet.Contains(o.get()); });
        // the victims are freed here, with keepAlive, after every list stopped naming them
    }
}

void Scene::MoveObjectTo(Object* o, Scene& other) {
    std::vector<Object*> subtree{o};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Object* ch : subtree[i]->transform.Children()) subtree.push_back(ch);
    for (Object* x : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(),
                               [&](const std::shared_ptr<Object>& p) { return p.get() == x; });
        if (it == objects_.end()) continue;
        other.objects_.push_back(*it);
        objects_.erase(it);
        for (auto& c : x->Components()) {
            Component* raw = c.get();
            // Each pass list the component is in here, it joins there too.
            std::pair<std::vector<Component*>*, std::vector<Component*>*> lists[] = {
                {&pendingStart_, &other.pendingStart_},
                {&updateList_, &other.updateList_},
                {&lateList_, &other.lateList_},
                {&routineList_, &other.routineList_}};
            for (auto [from, to] : lists) {
                auto at = std::find(from->begin(), from->end(), raw);
                if (at == from->end()) continue;
                from->erase(at);
                to->push_back(raw);
            }
        }
        x->SetScene(&other);
    }
}

void Scene::DestroyAll() {
    for (auto& o : objects_)
        if (!o->transform.Parent()) Object::Destroy(o.get());
    for (auto& o : objects_) o->MarkDestroyed();
    while (!delayed_.empty()) delayed_.pop();
    dirty_ = true;
    CollectDestroyed();
    objects_.clear();
    for (auto* list : {&pendingStart_, &updateList_, &lateList_, &routineList_}) list->clear();
}
