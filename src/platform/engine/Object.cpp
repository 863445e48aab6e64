/*
 * Keeps the cached active state of an object tree and runs the component callbacks that follow
 * from it. WakeSubtree and DisableSubtree consult the awoken_ and enableCalled_ flags of a
 * component, so Awake is not repeated and OnDisable answers an earlier OnEnable. Destruction has
 * two steps: Destroy marks and tells the scene, then RemoveDestroyedComponents runs the final
 * callbacks. While the scene holds its lifecycle, Awake and OnEnable wait for a later WakeSubtree.
 */
#include "platform/engine/Object.h"

#include <atomic>

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace {
std::atomic<uint64_t> nextObjectId{1};
}

Object::Object(std::string n, Scene* scene)
    : name(std::move(n)), id_(nextObjectId++), scene_(scene) {}

Object::~Object() = default;

void Object::RefreshActive() {
    // Cached because every component asks once or more per frame; refreshed whenever the
    // active flag, the destroyed flag or the parent of this object or an ancestor changes.
    Object* parent = transform.Parent();
    // Reads just the parent's cached flag, so a parent must be refreshed before its children, as
    // the recursion does.
    activeInHierarchy_ = activeSelf_ && !destroyed_ && (!parent || parent->activeInHierarchy_);
    for (Object* ch : transform.Children()) ch->RefreshActive();
}

void Object::SetActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the flag changes, because PropagateActive compares old and new effective state:
    // a child switched on under an inactive parent gives false and false, so no callback runs.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    PropagateActive(was);
}

void Object::PropagateActive(bool wasActive) {
    bool now = ActiveInHierarchy();
    if (wasActive == now) return;
    if (now)
        WakeSubtree();
    else
        DisableSubtree();
}

void Object::WakeSubtree() {
    if (!scene_ || !scene_->IsLive() || scene_->LifecycleHeld() || !ActiveInHierarchy()) return;
    // Awake every component of this object, then enable them; children follow in order.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        if (!c->awoken_ && !c->destroyed_) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        // Tested anew for each component, since an earlier Awake or OnEnable may have disabled it
        // or deactivated the object.
        if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && ActiveInHierarchy()) {
            c->enableCalled_ = true;
            c->NoteEnabling();
            c->OnEnable();
        }
    }
    auto children = transform.Children();
    for (Object* ch : children) ch->WakeSubtree();
}

void Object::DisableSubtree() {
    for (size_t i = 0; i < components_.size(); ++i) {
        auto c = components_[i];
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            c->OnDisable();
        }
        // Stands outside the test, so a component that is not enabled also loses its routines.
        c->StopAllRoutines();
    }
    auto children = transform.Children();
    for (Object* ch : children) ch->DisableSubtree();
}

void Object::Attach(std::shared_ptr<Component> c) {
    // The owner is set before Awake, so the callback can already reach its object.
    c->object_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    if (scene_) scene_->RegisterComponent(raw);
    if (scene_ && scene_->IsLive() && !scene_->LifecycleHeld() && ActiveInHierarchy()) {
        raw->awoken_ = true;
        raw->Awake();
        if (raw->enabled_ && !raw->destroyed_ && ActiveInHierarchy()) {
            raw->enableCalled_ = true;
            raw->NoteEnabling();
            raw->OnEnable();
        }
    }
}

// On a surviving object, components marked by Destroy get OnDisable if enabled, then OnDestroy if
// awoken, and are erased. On a destroyed object the unmarked ones are marked and get OnDestroy,
// but the list is kept.
void Object::RemoveDestroyedComponents() {
    for (auto& c : components_) {
        if (c->destroyed_ && !destroyed_) {
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                c->OnDisable();
            }
            c->StopAllRoutines();
            if (c->awoken_) c->OnDestroy();
        }
    }
    if (destroyed_) {
        for (auto& c : components_) {
            if (!c->destroyed_) {
                c->destroyed_ = true;
                if (c->awoken_) c->OnDestroy();
            }
        }
    }
    std::erase_if(components_, [this](const std::shared_ptr<Component>& c) {
        return c->destroyed_ && !destroyed_;
    });
}

// Takes one path segment per pass: "Panel/Button" looks up "Panel", then goes on from that child
// with "Button". An empty path returns this object, and of siblings with equal names the first one
// not destroyed is followed, without backtracking.
Object* Object::FindChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* ch : cur->transform.Children())
            if (ch->name == head && !ch->destroyed_) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

std::string Object::Path() const {
    std::string p = name;
    for (const Object* o = transform.Parent(); o; o = o->transform.Parent()) p = o->name + "/" + p;
    return p;
}

Object* Object::Create(std::string name, Object* parent) {
    Scene* scene = parent ? parent->GetScene() : SceneManager::CreationTarget();
    return scene->CreateObject(std::move(name), parent);
}

Object* Object::Instantiate(const Prefab& prefab, Object* parent, Vec2 position) {
    Scene* scene = parent ? parent->GetScene() : SceneManager::CreationTarget();
    // Holding the lifecycle keeps Awake from running while build is still adding parts;
    // WakeSubtree delivers the calls once the tree is complete and positioned.
    scene->HoldLifecycle();
    Object* root = scene->CreateObject(prefab.name, parent);
    root->transform.localPosition = position;
    if (prefab.build) prefab.build(*root);
    scene->ReleaseLifecycle();
    root->WakeSubtree();
    return root;
}

void Object::MarkDestroyed() {
    if (destroyed_) return;
    destroyed_ = true;
    if (scene_) scene_->NoteDestroyed(this);
    for (Object* ch : transform.Children()) ch->MarkDestroyed();
    RefreshActive();
}

void Object::Destroy(Object* object, float delay) {
    if (!object || object->destroyed_) return;
    if (delay > 0.0f) {
        // At game time 10 a delay of 2.5 stores 12.5. The object stays unmarked meanwhile, so a
        // second delayed call replaces the time and an undelayed one marks it at once.
        object->destroyAt_ = Time::time + delay;
        if (object->scene_) object->scene_->ScheduleDelayedDestroy(object);
        return;
    }
    object->MarkDestroyed();
}

void Object::Destroy(Component* component) {
    if (!component || component->destroyed_) return;
    // GetComponent skips the component from here on, though its closing callbacks come later.
    component->destroyed_ = true;
    if (component->object_ && component->object_->scene_)
        component->object_->scene_->NoteComponentDestroyed(component);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    while (object->transform.Parent()) object = object->transform.Parent();
    Scene* persistent = SceneManager::PersistentScene();
    if (object->scene_ == persistent) return;
    if (object->scene_) object->scene_->MoveObjectTo(object, *persistent);
}

void Object::SetScene(Scene* s) {
    scene_ = s;
}

void Object::OnParentChanged() {
    RefreshActive();
    // An object detached from its parent keeps its scene.
    Object* p = transform.Parent();
    if (p && p->scene_ != scene_ && scene_) {
        // A child lives in its parent's scene.
        Object* root = this;
        scene_->MoveObjectTo(root, *p->scene_);
    }
}
