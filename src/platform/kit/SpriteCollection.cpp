/*
 * Keeps one deque of groups per part, so adding a group never moves earlier ones.
 */
#include "platform/kit/SpriteCollection.h"

const std::deque<SpriteGroup>& SpriteCollection::Groups(KitPart part) const {
    // Shared empty list, so an absent part still has something to refer to.
    static const std::deque<SpriteGroup> none;
    auto it = parts_.find(part);
    return it == parts_.end() ? none : it->second;
}

SpriteGroup& SpriteCollection::Add(KitPart part, SpriteGroup group) {
    return parts_[part].emplace_back(std::move(group));
}

const SpriteGroup* SpriteCollection::Find(KitPart part, std::string_view id) const {
    for (const SpriteGroup& g : Groups(part))
        if (g.id == id) return &g;
    return nullptr;
}
