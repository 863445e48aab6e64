#pragma once
#include <deque>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/kit/AnimationClip.h"
#include "platform/kit/FirearmCollection.h"
#include "platform/kit/IconCollection.h"
#include "platform/kit/SpriteCollection.h"

class KitLibrary;

/// Reads one kit data file into a library: everything or nothing. The file is an object with
/// any of "spriteCollections", "firearmCollections", "iconCollections" and "clips"; every
/// object is checked for unknown keys and wrong types, so a typo is reported rather than
/// quietly defaulted. Used by KitLibrary.
class KitDataReader {
  public:
    KitDataReader(std::string fileName, KitLibrary& library);

    /// Parses and adds the file's collections; returns the problem line or empty.
    std::string Read(const std::string& text);

  private:
    using Json = nlohmann::json;
    bool Fail(const std::string& where, const std::string& what);
    bool OnlyKeys(const Json& object, const std::string& where,
                  std::initializer_list<const char*> keys);
    bool ReadSpriteCollection(const Json& j, const std::string& where);
    bool ReadGroup(const Json& j, const std::string& where, KitPart part, SpriteCollection& into);
    bool ReadSprite(const Json& j, const std::string& where, KitSprite& out);
    bool ReadFirearmCollection(const Json& j, const std::string& where);
    bool ReadFirearm(const Json& j, const std::string& where, FirearmDescription& out);
    bool ReadIconCollection(const Json& j, const std::string& where);
    bool ReadClip(const Json& j, const std::string& where);
    const AnimationClip* FindClip(const std::string& name) const;

    std::string fileName_;
    KitLibrary& library_;
    std::string error_;
    std::deque<SpriteCollection> sprites_;
    std::deque<FirearmCollection> firearms_;
    std::deque<IconCollection> icons_;
    std::deque<AnimationClip> clips_;
};
