#include "platform/engine/Scene.h"

#include <algorithm>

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
    components_.push_back(c);
    pendingStart_.push_back(c);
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
            pendingStart_.push_back(c);  // starts once it becomes active
        }
    }
}

void Scene::RunUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->IsActiveAndEnabled()) c->Update();
    }
}

void Scene::RunRoutines() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->HasRoutines() && c->IsActiveAndEnabled()) c->TickRoutines();
    }
}

void Scene::RunLateUpdate() {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->IsActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::ScheduleDelayedDestroy(Object* o) { delayed_.push_back(Ref<Object>(o)); }

void Scene::CollectDestroyed() {
    if (!delayed_.empty()) {
        std::vector<Ref<Object>> keep;
        for (auto& r : delayed_) {
            Object* o = r.Get();
            if (!o) continue;
            if (Time::time >= o->DestroyAt())
                Object::Destroy(o);
            else
                keep.push_back(r);
        }
        delayed_.swap(keep);
    }
    if (!dirty_) return;
    // Callbacks may destroy more objects; repeat until nothing new is marked.
    for (int round = 0; dirty_ && round < 64; ++round) {
        dirty_ = false;
        std::vector<std::shared_ptr<Object>> victims;
        for (auto& o : objects_)
            if (o->IsDestroyed()) victims.push_back(o);
        for (auto& o : victims) o->DisableSubtree();
        for (auto& o : objects_) o->RemoveDestroyedComponents();
        std::erase_if(components_, [](Component* c) { return c->destroyed_; });
        std::erase_if(pendingStart_, [](Component* c) { return c->destroyed_; });
        for (auto& o : victims) {
            if (Object* p = o->transform.Parent(); p && !p->IsDestroyed())
                o->transform.SetParent(nullptr);
        }
        std::erase_if(objects_, [](const std::shared_ptr<Object>& o) { return o->IsDestroyed(); });
        // victims freed here, after every list stopped pointing at them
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
            bool pending = std::find(pendingStart_.begin(), pendingStart_.end(), raw) !=
                           pendingStart_.end();
            std::erase(components_, raw);
            std::erase(pendingStart_, raw);
            other.components_.push_back(raw);
            if (pending) other.pendingStart_.push_back(raw);
        }
        x->SetScene(&other);
    }
}

void Scene::DestroyAll() {
    for (auto& o : objects_)
        if (!o->transform.Parent()) Object::Destroy(o.get());
    for (auto& o : objects_) o->MarkDestroyed();
    dirty_ = true;
    CollectDestroyed();
    objects_.clear();
    components_.clear();
    pendingStart_.clear();
}
