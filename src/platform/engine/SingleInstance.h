#pragma once
#include "platform/engine/Object.h"

/// For long-lived services (called from Awake): marks the service's object to survive scene
/// changes; the first copy becomes `instance`, a later copy destroys its own object. Returns
/// whether `self` is the instance.
template <class T>
bool ClaimSingleInstance(T* self, T*& instance) {
    Object::DontDestroyOnLoad(&self->GetObject());
    if (instance == nullptr) {
        instance = self;
        return true;
    }
    Object::Destroy(&self->GetObject());
    return false;
}
