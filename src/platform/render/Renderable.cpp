#include "platform/render/Renderable.h"

#include <algorithm>

namespace {
// Creation order with holes left by destroyed renderables; All() closes them up in one pass,
// so a frame that loses many bullets costs one sweep rather than a search per bullet.
struct RegistryState {
    std::vector<Renderable*> all;
    size_t holes = 0;
};

RegistryState& Registry() {
    static RegistryState state;
    return state;
}
}  // namespace

// Registered for the object's whole life, so enabling and disabling costs nothing; the render
// system checks IsActiveAndEnabled when it draws.
Renderable::Renderable() {
    RegistryState& r = Registry();
    registryIndex_ = r.all.size();
    r.all.push_back(this);
}

Renderable::~Renderable() {
    RegistryState& r = Registry();
    if (registryIndex_ < r.all.size() && r.all[registryIndex_] == this) {
        r.all[registryIndex_] = nullptr;
        // Closed up here too when nothing draws (headless runs), so the list cannot grow forever.
        if (++r.holes > r.all.size() / 2 + 64) CloseHoles();
    }
}

void Renderable::CloseHoles() {
    RegistryState& r = Registry();
    size_t out = 0;
    for (Renderable* item : r.all) {
        if (!item) continue;
        item->registryIndex_ = out;
        r.all[out++] = item;
    }
    r.all.resize(out);
    r.holes = 0;
}

const std::vector<Renderable*>& Renderable::All() {
    RegistryState& r = Registry();
    if (r.holes > 0) CloseHoles();
    return r.all;
}
