#pragma once
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "platform/kit/KitParts.h"
#include "platform/kit/SpriteGroup.h"

/// A sprite collection: one list of sprite groups per part, in authored order. Groups keep
/// their addresses for the life of the collection, so characters may hold on to them.
class SpriteCollection {
  public:
    std::string name;

    /// The groups of one part (empty when the collection has none).
    const std::deque<SpriteGroup>& Groups(KitPart part) const;
    /// Appends a group to a part (loading); returns it.
    SpriteGroup& Add(KitPart part, SpriteGroup group);
    /// The group of the part with that id ("Basic/Leaky"), or nullptr.
    const SpriteGroup* Find(KitPart part, std::string_view id) const;

  private:
    std::map<KitPart, std::deque<SpriteGroup>> parts_;
};
