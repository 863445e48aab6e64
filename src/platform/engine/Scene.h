#pragma once
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Object.h"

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
        for (auto& o : objects_)
            if (o && !o->IsDestroyed())
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->IsDestroyed())
                for (T* t : o->GetComponents<T>()) out.push_back(t);
        return out;
    }
    int ObjectCount() const { return static_cast<int>(objects_.size()) - objectHoles_; }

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
    struct PassList {
        std::vector<Component*> items;  // nullptr where a component left
        int holes = 0;
    };
    void AddToPass(Pass pass, Component* c);
    void RemoveFromPass(Pass pass, Component* c);
    void RemoveFromPasses(Component* c);
    /// Closes the holes once they are a quarter of the list, keeping the order.
    void CompactPass(Pass pass);
    void AddObject(std::shared_ptr<Object> o);
    void RemoveObject(Object* o);
    void CompactObjects();
    void DestroyAll();
    std::string path_;
    bool live_ = false;
    bool dirty_ = false;
    int hold_ = 0;
    // In creation order; a destroyed object leaves a hole (nullptr) until the list is
    // compacted, so that the end of a frame costs what was destroyed, not the scene's size.
    std::vector<std::shared_ptr<Object>> objects_;
    int objectHoles_ = 0;
    std::vector<Component*> pendingStart_;
    // The per-frame passes; components whose Update / LateUpdate do nothing drop out.
    PassList passes_[kPasses];
    struct Delayed {
        double at;
        Ref<Object> object;
        bool operator>(const Delayed& o) const { return at > o.at; }
    };
    std::priority_queue<Delayed, std::vector<Delayed>, std::greater<Delayed>> delayed_;
    std::vector<Object*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
};
