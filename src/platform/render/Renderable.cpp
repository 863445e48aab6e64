#include "platform/render/Renderable.h"

#include <algorithm>

namespace {
std::vector<Renderable*>& Registry() {
    static std::vector<Renderable*> all;
    return all;
}
}  // namespace

// Registered for the object's whole life, so enabling and disabling costs nothing; the render
// system checks IsActiveAndEnabled when it draws.
Renderable::Renderable() {
    Registry().push_back(this);
}

Renderable::~Renderable() {
    std::erase(Registry(), this);
}

const std::vector<Renderable*>& Renderable::All() {
    return Registry();
}
