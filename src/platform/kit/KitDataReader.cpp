/*
 * Turns one kit file's JSON text into library entries in two stages. Read checks the root's keys,
 * then hands each list element to its reader method, which fills an object in the staged lists
 * clips_, sprites_, firearms_ or icons_. The Get helpers give the reason for a failure through
 * why, the reader methods add the place in the file, and Fail keeps the message in error_. Only
 * when every list has passed does Read move the staged entries into library_. A reader object
 * serves one Read, since error_ and the staged lists are not reset.
 */
#include "platform/kit/KitDataReader.h"

#include <nlohmann/json.hpp>
#include <type_traits>

#include "platform/kit/KitLibrary.h"

namespace {
using Json = nlohmann::json;

// Builds the place named in error messages: "clips[0]" and "name" give "clips[0].name". An empty
// where gives the key without a leading dot.
std::string At(const std::string& where, const std::string& key) {
    return where.empty() ? key : where + "." + key;
}
// Indexes count from zero, so "clips[2]" is the third clip of the file.
std::string At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// Typed field readers: false when the key is there with the wrong type. A missing key keeps
// the default unless the field is required.
bool GetString(const Json& j, const char* key, std::string& out, bool required, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) why = "missing";
        return !required;
    }
    // The comma expression stores the reason first and then returns false; the readers below use
    // the same form.
    if (!it->is_string()) return why = "must be a string", false;
    out = it->get<std::string>();
    return true;
}
bool GetNumber(const Json& j, const char* key, float& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_number()) return why = "must be a number", false;
    out = it->get<float>();
    return true;
}
bool GetInt(const Json& j, const char* key, int& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    // The number must be written as an integer: 6 passes, while 6.0 is parsed as floating point
    // and refused.
    if (!it->is_number_integer()) return why = "must be a whole number", false;
    out = it->get<int>();
    return true;
}
bool GetBool(const Json& j, const char* key, bool& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return why = "must be true or false", false;
    out = it->get<bool>();
    return true;
}
bool GetVec2(const Json& j, const char* key, Vec2& out, bool required, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) {
        if (required) why = "missing";
        return !required;
    }
    // The size is tested before the elements are touched, and out is written only once both are
    // known to be numbers.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return why = "must be [x, y]", false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// Maps a text to an enum value through a table of names. E is deduced from out alone;
// type_identity_t keeps the table out of deduction, so callers can pass it as plain braces.
template <class E>
bool GetEnum(const Json& j, const char* key, E& out,
             std::initializer_list<std::pair<const char*, std::type_identity_t<E>>> names,
             std::string& why) {
    std::string text;
    if (!GetString(j, key, text, false, why)) return false;
    // A missing key and an empty text look the same here, and both leave out at its default.
    if (text.empty()) return true;
    // Names must match exactly, including case: "rifle" does not find "Rifle".
    for (auto [n, v] : names)
        if (text == n) return out = v, true;
    return why = "unknown value \"" + text + "\"", false;
}
}  // namespace

KitDataReader::KitDataReader(std::string fileName, KitLibrary& library)
    : fileName_(std::move(fileName)), library_(library) {}

// Keeps only the first message, so a later call cannot hide the original cause. The result is
// false in every case, which lets callers report and leave with one return statement.
bool KitDataReader::Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = "Character kit " + fileName_ + ": " + where + ": " + what;
    return false;
}

// Each reader method calls this before it looks up a key. It also rejects a value that is no
// object at all; without that, find would come back empty and a wrong type would pass for missing
// fields.
bool KitDataReader::OnlyKeys(const Json& object, const std::string& where,
                             std::initializer_list<const char*> keys) {
    if (!object.is_object()) return Fail(where, "must be an object");
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known |= it.key() == k;
        if (!known) return Fail(At(where, it.key()), "unknown field");
    }
    return true;
}

std::string KitDataReader::Read(const std::string& text) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value,
    // tested on the next line.
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return "Character kit " + fileName_ + ": not valid JSON";
    if (!OnlyKeys(root, "file",
                  {"spriteCollections", "firearmCollections", "iconCollections", "clips"}))
        return error_;
    // Clips first, so firearms of the same file can name them.
    const std::pair<const char*, bool (KitDataReader::*)(const Json&, const std::string&)> lists[] =
        {
            {"clips", &KitDataReader::ReadClip},
            {"spriteCollections", &KitDataReader::ReadSpriteCollection},
            {"firearmCollections", &KitDataReader::ReadFirearmCollection},
            {"iconCollections", &KitDataReader::ReadIconCollection},
        };
    // The lists are read in the order of the table, not of the file, so a fault in "clips" is
    // reported ahead of one in "firearmCollections" wherever the two stand.
    for (auto [key, read] : lists) {
        auto it = root.find(key);
        if (it == root.end()) continue;
        // Fail is called for the message it stores; the comma then makes error_ the returned
        // value.
        if (!it->is_array()) return Fail(key, "must be a list"), error_;
        for (size_t i = 0; i < it->size(); ++i)
            if (!(this->*read)((*it)[i], At(key, i))) return error_;
    }
    // No check is left that could fail, so the four lists go in together. Appending to a deque
    // leaves references to its existing entries valid, which keeps pointers from earlier library
    // lookups usable.
    for (auto& c : clips_) library_.clips_.push_back(std::move(c));
    for (auto& s : sprites_) library_.sprites_.push_back(std::move(s));
    for (auto& f : firearms_) library_.firearms_.push_back(std::move(f));
    for (auto& i : icons_) library_.icons_.push_back(std::move(i));
    return {};
}

bool KitDataReader::ReadSpriteCollection(const Json& j, const std::string& where) {
    if (!OnlyKeys(j, where, {"name", "parts"})) return false;
    // The entry is staged before its fields are checked. If one fails, the half-filled entry stays
    // in sprites_, but Read returns before anything is moved to the library.
    SpriteCollection& c = sprites_.emplace_back();
    std::string why;
    if (!GetString(j, "name", c.name, true, why)) return Fail(At(where, "name"), why);
    auto parts = j.find("parts");
    if (parts == j.end()) return true;
    if (!parts->is_object()) return Fail(At(where, "parts"), "must be an object");
    for (auto it = parts->begin(); it != parts->end(); ++it) {
        std::string partWhere = At(At(where, "parts"), it.key());
        auto part = KitPartFromName(it.key());
        if (!part) return Fail(partWhere, "unknown part");
        if (!it->is_array()) return Fail(partWhere, "must be a list");
        // The place grows with each level: the third hair group of the first collection is
        // "spriteCollections[0].parts.Hair[2]".
        for (size_t i = 0; i < it->size(); ++i)
            if (!ReadGroup((*it)[i], At(partWhere, i), *part, c)) return false;
    }
    return true;
}

// Builds the group in a local and adds it to the collection only when all its sprites have been
// read, so Find never meets a partly read group.
bool KitDataReader::ReadGroup(const Json& j, const std::string& where, KitPart part,
                              SpriteCollection& into) {
    if (!OnlyKeys(j, where, {"name", "edition", "sprites"})) return false;
    SpriteGroup g;
    std::string why;
    if (!GetString(j, "name", g.name, true, why)) return Fail(At(where, "name"), why);
    if (!GetString(j, "edition", g.edition, false, why)) return Fail(At(where, "edition"), why);
    // Edition "Basic" and name "Leaky" under Hair give the id "Basic/Leaky" and the path
    // "Hair/Basic/Leaky"; without an edition they are "Leaky" and "Hair/Leaky".
    g.id = g.edition.empty() ? g.name : g.edition + "/" + g.name;
    g.path = std::string(KitPartName(part)) + "/" + g.id;
    // Ids must be unique within one part of one collection, because Find returns the first match
    // and a second group could not be reached by id. The same id may occur under another part.
    if (into.Find(part, g.id)) return Fail(where, "a second group \"" + g.id + "\"");
    auto sprites = j.find("sprites");
    if (sprites != j.end()) {
        if (!sprites->is_array()) return Fail(At(where, "sprites"), "must be a list");
        for (size_t i = 0; i < sprites->size(); ++i)
            if (!ReadSprite((*sprites)[i], At(At(where, "sprites"), i), g.sprites.emplace_back()))
                return false;
    }
    into.Add(part, std::move(g));
    return true;
}

bool KitDataReader::ReadSprite(const Json& j, const std::string& where, KitSprite& out) {
    if (!OnlyKeys(j, where, {"name", "path", "size", "pivot", "offset"})) return false;
    std::string why;
    if (!GetString(j, "name", out.name, true, why)) return Fail(At(where, "name"), why);
    if (!GetString(j, "path", out.path, false, why)) return Fail(At(where, "path"), why);
    // A path makes the sprite an image, which needs size and pivot; without one it is a marker,
    // which needs offset. The fields of the other kind are still accepted and type-checked, but
    // may be left out.
    bool image = !out.path.empty();
    if (!GetVec2(j, "size", out.size, image, why)) return Fail(At(where, "size"), why);
    if (!GetVec2(j, "pivot", out.pivot, image, why)) return Fail(At(where, "pivot"), why);
    if (!GetVec2(j, "offset", out.offset, !image, why)) return Fail(At(where, "offset"), why);
    return true;
}

bool KitDataReader::ReadFirearmCollection(const Json& j, const std::string& where) {
    if (!OnlyKeys(j, where, {"name", "firearms"})) return false;
    FirearmCollection& c = firearms_.emplace_back();
    std::string why;
    if (!GetString(j, "name", c.name, true, why)) return Fail(At(where, "name"), why);
    auto list = j.find("firearms");
    if (list == j.end()) return true;
    if (!list->is_array()) return Fail(At(where, "firearms"), "must be a list");
    // The description is created in the list first and filled by reference, so optional keys that
    // are absent leave its own defaults in place.
    for (size_t i = 0; i < list->size(); ++i)
        if (!ReadFirearm((*list)[i], At(At(where, "firearms"), i), c.firearms.emplace_back()))
            return false;
    return true;
}

bool KitDataReader::ReadFirearm(const Json& j, const std::string& where, FirearmDescription& f) {
    if (!OnlyKeys(j, where,
                  {"Name", "Type", "LoadType", "AutomaticFire", "AutomaticLoad", "FireRateInMinute",
                   "MagazineCapacity", "Recoil", "Accuracy", "MuzzleVelocity", "FireMuzzlePrefab",
                   "ProjectilePrefab", "SoundFire", "SoundClipIn", "SoundClipOut", "SoundLoad",
                   "SoundPump", "LoadAnimation", "Meta"}))
        return false;
    std::string why, clip;
    // Passes a successful read through and turns a failed one into an error at that key. The
    // reader runs before check is entered, so why already holds its reason.
    auto check = [&](bool read, const char* key) { return read || Fail(At(where, key), why); };
    using T = FirearmType;
    using L = FirearmLoadType;
    // The chain stops at the first failed field, so why belongs to the key being reported and
    // later fields are not read.
    const bool ok =
        check(GetString(j, "Name", f.Name, true, why), "Name") &&
        check(GetEnum(j, "Type", f.Type,
                      {{"Pistol", T::Pistol},
                       {"Revolver", T::Revolver},
                       {"Submachine", T::Submachine},
                       {"Rifle", T::Rifle},
                       {"Sniper", T::Sniper},
                       {"MachineGun", T::MachineGun},
                       {"Laser", T::Laser},
                       {"Plasma", T::Plasma},
                       {"Shotgun", T::Shotgun},
                       {"Launcher", T::Launcher}},
                      why),
              "Type") &&
        check(GetEnum(j, "LoadType", f.LoadType,
                      {{"Bolt", L::Bolt}, {"Drum", L::Drum}, {"Lamp", L::Lamp}}, why),
              "LoadType") &&
        check(GetBool(j, "AutomaticFire", f.AutomaticFire, why), "AutomaticFire") &&
        check(GetBool(j, "AutomaticLoad", f.AutomaticLoad, why), "AutomaticLoad") &&
        check(GetInt(j, "FireRateInMinute", f.FireRateInMinute, why), "FireRateInMinute") &&
        check(GetInt(j, "MagazineCapacity", f.MagazineCapacity, why), "MagazineCapacity") &&
        check(GetNumber(j, "Recoil", f.Recoil, why), "Recoil") &&
        check(GetNumber(j, "Accuracy", f.Accuracy, why), "Accuracy") &&
        check(GetNumber(j, "MuzzleVelocity", f.MuzzleVelocity, why), "MuzzleVelocity") &&
        check(GetString(j, "FireMuzzlePrefab", f.FireMuzzlePrefab.name, false, why),
              "FireMuzzlePrefab") &&
        check(GetString(j, "ProjectilePrefab", f.ProjectilePrefab.name, false, why),
              "ProjectilePrefab") &&
        check(GetString(j, "SoundFire", f.SoundFire, false, why), "SoundFire") &&
        check(GetString(j, "SoundClipIn", f.SoundClipIn, false, why), "SoundClipIn") &&
        check(GetString(j, "SoundClipOut", f.SoundClipOut, false, why), "SoundClipOut") &&
        check(GetString(j, "SoundLoad", f.SoundLoad, false, why), "SoundLoad") &&
        check(GetString(j, "SoundPump", f.SoundPump, false, why), "SoundPump") &&
        check(GetString(j, "LoadAnimation", clip, false, why), "LoadAnimation") &&
        check(GetString(j, "Meta", f.Meta, false, why), "Meta");
    if (!ok) return false;
    // The file gives the clip by name only. An absent name leaves LoadAnimation alone, while a
    // name that no clip has fails the whole file.
    if (!clip.empty()) {
        const AnimationClip* c = FindClip(clip);
        if (!c) return Fail(At(where, "LoadAnimation"), "no clip \"" + clip + "\"");
        f.LoadAnimation = *c;
    }
    return true;
}

// Both fields of an icon are required, but its path is not compared with the sprite groups, so an
// icon for an unknown group still loads.
bool KitDataReader::ReadIconCollection(const Json& j, const std::string& where) {
    if (!OnlyKeys(j, where, {"name", "icons"})) return false;
    IconCollection& c = icons_.emplace_back();
    std::string why;
    if (!GetString(j, "name", c.name, true, why)) return Fail(At(where, "name"), why);
    auto list = j.find("icons");
    if (list == j.end()) return true;
    if (!list->is_array()) return Fail(At(where, "icons"), "must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = At(At(where, "icons"), i);
        const Json& e = (*list)[i];
        if (!OnlyKeys(e, at, {"path", "sprite"})) return false;
        KitIcon& icon = c.icons.emplace_back();
        if (!GetString(e, "path", icon.path, true, why)) return Fail(At(at, "path"), why);
        if (!GetString(e, "sprite", icon.sprite, true, why)) return Fail(At(at, "sprite"), why);
    }
    return true;
}

// Only the name is required; a clip without "length" keeps the default of AnimationClip, and one
// without "events" has an empty list.
bool KitDataReader::ReadClip(const Json& j, const std::string& where) {
    if (!OnlyKeys(j, where, {"name", "length", "events"})) return false;
    AnimationClip& c = clips_.emplace_back();
    std::string why;
    if (!GetString(j, "name", c.name, true, why)) return Fail(At(where, "name"), why);
    if (!GetNumber(j, "length", c.length, why)) return Fail(At(where, "length"), why);
    auto list = j.find("events");
    if (list == j.end()) return true;
    if (!list->is_array()) return Fail(At(where, "events"), "must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = At(At(where, "events"), i);
        const Json& e = (*list)[i];
        if (!OnlyKeys(e, at, {"time", "name"})) return false;
        AnimationClipEvent& ev = c.events.emplace_back();
        if (!GetNumber(e, "time", ev.time, why)) return Fail(At(at, "time"), why);
        if (!GetString(e, "name", ev.name, true, why)) return Fail(At(at, "name"), why);
        // Equal times are allowed, only a step back is refused: 0.2, 0.5, 0.4 fails at events[2].
        // An event without "time" is compared by its default.
        if (i > 0 && ev.time < c.events[i - 1].time)
            return Fail(At(at, "time"), "events must be in time order");
    }
    return true;
}

// Looks at the clips staged from this file first, then at those already in the library, so a
// file's own clip wins over a loaded one of the same name. A clip from another file is found only
// if that file was loaded earlier.
const AnimationClip* KitDataReader::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return library_.FindClip(name);
}
