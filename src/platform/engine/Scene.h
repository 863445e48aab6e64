#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

/// A list whose entries keep their index (in a slot of their own): one leaves a hole, an
/// empty entry, at once, and the holes are closed, in order, once they are a quarter of it. A
/// scene's lists of thousands lose a few entries a frame without a sweep of the whole list.
template <class P>
struct HoledList {
    std::vector<P> items;
    int holes = 0;

    void Add(P p, int& slot) {
        slot = static_cast<int>(items.size());
        items.push_back(std::move(p));
    }
    template <class T>
    void Remove(const T* entry, int& slot) {
        if (slot < 0 || slot >= static_cast<int>(items.size()) ||
            std::to_address(items[slot]) != entry)
            return;
        items[slot] = nullptr;
        slot = -1;
        ++holes;
    }
    /// slotOf(entry) is the entry's slot, renumbered here.
    template <class SlotOf>
    void CompactIfSparse(SlotOf slotOf) {
        if (holes * 4 <= static_cast<int>(items.size())) return;
        std::erase(items, nullptr);
        for (size_t i = 0; i < items.size(); ++i) slotOf(*items[i]) = static_cast<int>(i);
        holes = 0;
    }
    void Clear() {
        items.clear();
        holes = 0;
    }
};

/// One scene: the objects it owns and the components to call each frame. Built by a builder
/// registered with SceneManager; "live" once activated (lifecycle calls happen from then on).
class Scene {
  public:
    explicit Scene(std::string path);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Path() const { return path_; }
    bool IsLive() const { return live_; }

    /// Creates an object in this scene (as a root, or under parent).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    std::vector<Object*> RootObjects() const;
    /// Finds an object by a slash-separated path from a root ("Canvas/Panel/Start").
    Object* Find(std::string_view path) const;
    /// Every live object with the tag, in creation order.
    std::vector<Object*> FindObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const {
        for (auto& o : objects_.items)
            if (o && !o->IsDestroyed())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_.items)
            if (o && !o->IsDestroyed())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    int ObjectCount() const { return static_cast<int>(objects_.items.size()) - objects_.holes; }

    // Engine internals (frame loop and SceneManager).
    void Activate();
    void RegisterComponent(Component* c);
    /// Adds a component that owns routines to the per-frame routine pass.
    void RegisterRoutineOwner(Component* c);
    /// Queues the Start of a component set aside while it was inactive.
    void Unpark(Component* c);
    void RunStart();
    void RunUpdate();
    /// The component's object without any check (for the passes' prefetching).
    static const Object* ObjectOf(const Component& c) { return c.object_; }
    void RunRoutines();
    void RunLateUpdate();
    /// Removes objects and components destroyed this frame (and delayed ones now due).
    void CollectDestroyed();
    void ScheduleDelayedDestroy(Object* o);
    /// Records an object marked destroyed (collected at the end of the frame).
    void NoteDestroyed(Object* o);
    /// Records a component destroyed on its own.
    void NoteComponentDestroyed(Component* c);
    /// Moves a root object and its subtree into another scene.
    void MoveObjectTo(Object* o, Scene& other);
    /// Holds lifecycle calls while a template is being filled.
    void HoldLifecycle() { ++hold_; }
    void ReleaseLifecycle() { --hold_; }
    bool LifecycleHeld() const { return hold_ > 0; }
    void MarkDirty() { dirty_ = true; }

  private:
    // The pass lists, by the index each component keeps its place in them under.
    enum Pass { kUpdate = 0, kLate = 1, kRoutine = 2, kPasses = 3 };
    void AddToPass(Pass pass, Component* c) { passes_[pass].Add(c, c->passSlot_[pass]); }
    void RemoveFromPass(Pass pass, Component* c) { passes_[pass].Remove(c, c->passSlot_[pass]); }
    void RemoveFromPasses(Component* c);
    void AddObject(std::shared_ptr<Object> o) {
        Object* raw = o.get();
        objects_.Add(std::move(o), raw->sceneSlot_);
    }
    void RemoveObject(Object* o) { objects_.Remove(o, o->sceneSlot_); }
    void DestroyAll();
    std::string path_;
    bool live_ = false;
    bool dirty_ = false;
    int hold_ = 0;
    // In creation order; a destroyed object leaves a hole, so that the end of a frame costs
    // what was destroyed, not the scene's size.
    HoledList<std::shared_ptr<Object>> objects_;
    std::vector<Component*> pendingStart_;
    // The per-frame passes; components whose Update / LateUpdate do nothing drop out.
    HoledList<Component*> passes_[kPasses];
    struct Delayed {
        double at;
        Ref<Object> object;
        bool operator>(const Delayed& o) const { return at > o.at; }
    };
    std::priority_queue<Delayed, std::vector<Delayed>, std::greater<Delayed>> delayed_;
    std::vector<Object*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
};
