#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

class Scene;
class Object;

/// An authored template: a name and a builder that fills a fresh root object with its
/// components and children. Instantiate() copies it into the running scene.
struct Prefab {
    std::string name;
    std::function<void(Object& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

/// A weak handle to an object or component: resolves to nullptr once it is destroyed, so
/// "if it still exists" never touches a dangling pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);
    /// The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const;
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    /// Where the target lies, whether or not it is still alive: only for asking memory for it
    /// ahead of a Get() (a prefetch of a freed address is harmless).
    const void* Address() const { return raw_; }

  private:
    std::weak_ptr<T> ptr_;
    // The target itself, read only while ptr_ has not expired: the game runs on one thread, so
    // a live target cannot go away between the check and the caller's use, and Get() needs no
    // atomic lock of the count (it runs for every bone and target of every alien each frame).
    T* raw_ = nullptr;
};

/// A scene object: name, tag, layer, active flag, a Transform and components.
/// Objects are created with Object::Create or Instantiate and removed with Destroy, which takes
/// effect at the end of the frame.
class Object : public std::enable_shared_from_this<Object> {
    // Read every frame for every object: kept first, beside the handle count (make_shared puts
    // it just before) and the transform, so a handle check, an active check and a move share
    // one or two cache lines.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;

  public:
    Object(std::string name, Scene* scene);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Physics / rendering layer index (see Layers).
    int layer = 0;
    Transform transform{this};
    std::string name;
    std::string tag = "Untagged";

    /// Unique for the life of the process; never reused.
    uint64_t Id() const { return id_; }
    Scene* GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    /// Active itself and every parent active, and not destroyed.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Activating calls Awake/OnEnable on components that become active; deactivating calls
    /// OnDisable and stops their routines.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Adds a component; when the object is live and active its Awake and OnEnable run now and
    /// its Start before its first Update.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// First component of type T (or derived), or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    /// Depth-first search of this object and its descendants (inactive ones too when asked).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (includeInactive || ActiveInHierarchy())
            if (T* t = GetComponent<T>()) return t;
        for (Object* ch : transform.Children())
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->transform.Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::shared_ptr<Component>>& Components() const { return components_; }

    /// Finds a descendant by a slash-separated path of child names ("Panel/Button").
    Object* FindChild(std::string_view path) const;
    /// Slash-separated path of names from the scene root to this object.
    std::string Path() const;

    /// Creates an empty object under parent (or as a root of the scene being built, else the
    /// active scene).
    static Object* Create(std::string name, Object* parent = nullptr);
    /// Copies a template into the running scene under parent at a local position.
    static Object* Instantiate(const Prefab& prefab, Object* parent = nullptr, Vec2 position = {});
    /// Destroys the object and its children at the end of the frame (or after delay game
    /// seconds). Destroying twice is harmless.
    static void Destroy(Object* object, float delay = 0.0f);
    /// Destroys one component at the end of the frame.
    static void Destroy(Component* component);
    /// Keeps a root object (and its children) alive across scene changes.
    static void DontDestroyOnLoad(Object* object);

    // Engine internals.
    void OnParentChanged();
    void MarkDestroyed();
    double DestroyAt() const { return destroyAt_; }
    void SetDestroyAt(double t) { destroyAt_ = t; }
    void SetScene(Scene* s);
    void Attach(std::shared_ptr<Component> c);
    /// Runs Awake/OnEnable on every component of this subtree that is now active (activation).
    void WakeSubtree();
    void DisableSubtree();
    void RemoveDestroyedComponents();

  private:
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Object* ch : transform.Children()) ch->CollectInChildren<T>(out, includeInactive);
    }
    void PropagateActive(bool wasActive);
    void RefreshActive();

    friend class Scene;
    uint64_t id_;
    Scene* scene_;
    int sceneSlot_ = -1;  // its place in the scene's list of objects
    double destroyAt_ = -1.0;
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T>
Ref<T>::Ref(T* target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
        ptr_ = std::static_pointer_cast<T>(target->shared_from_this());
    } else {
        // A component is found among its object's components.
        for (auto& c : target->GetObject().Components())
            if (c.get() == target) ptr_ = std::static_pointer_cast<T>(c);
    }
    if (!ptr_.expired()) raw_ = target;
}

template <class T>
T* Ref<T>::Get() const {
    if (!raw_ || ptr_.expired()) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
        if (raw_->IsDestroyed()) return nullptr;
    } else {
        if (raw_->GetObject().IsDestroyed()) return nullptr;
    }
    return raw_;  // the scene still owns it
}
