#pragma once
#include <deque>
#include <string>
#include <string_view>

#include "platform/kit/AnimationClip.h"
#include "platform/kit/FirearmCollection.h"
#include "platform/kit/IconCollection.h"
#include "platform/kit/SpriteCollection.h"

/// Every collection of the character kit: sprite collections, firearm collections, icon
/// collections and clips, read from the JSON files of a folder (data/kit). Entries keep their
/// addresses for the life of the library. Main thread only.
class KitLibrary {
  public:
    /// The game's library, read from the kit folder under the data root on first use.
    static KitLibrary& Main();

    /// Reads every *.json file of the folder, in name order. A broken file is logged with the
    /// file and the entry at fault and left out; the others still load. False when some file
    /// was left out or the folder is missing.
    bool LoadFolder(const std::string& folder);
    /// Reads one file's parsed text (fileName names it in messages). On a problem returns the
    /// one line saying what is wrong and adds nothing; empty when it was added.
    std::string LoadJson(const std::string& fileName, const std::string& text);
    /// Forgets everything.
    void Clear();

    /// Lookups by name; nullptr when there is none.
    SpriteCollection* FindSpriteCollection(std::string_view name);
    FirearmCollection* FindFirearmCollection(std::string_view name);
    IconCollection* FindIconCollection(std::string_view name);
    const AnimationClip* FindClip(std::string_view name) const;

    const std::deque<SpriteCollection>& SpriteCollections() const { return sprites_; }
    const std::deque<FirearmCollection>& FirearmCollections() const { return firearms_; }
    const std::deque<IconCollection>& IconCollections() const { return icons_; }

  private:
    friend class KitDataReader;
    std::deque<SpriteCollection> sprites_;
    std::deque<FirearmCollection> firearms_;
    std::deque<IconCollection> icons_;
    std::deque<AnimationClip> clips_;
};
