/*
 * Fills the shared library from a folder of JSON files and finds entries by name. LoadFolder
 * collects and sorts the files, then passes each text to LoadJson, where a KitDataReader checks it
 * and appends to the lists. Names may repeat across files; lookups return the entry loaded first.
 */
#include "platform/kit/KitLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/kit/KitDataReader.h"
#include "platform/render/TextureCache.h"

KitLibrary& KitLibrary::Main() {
    static KitLibrary library;
    static bool loaded = false;
    if (!loaded) {
        // Set before loading, so a missing folder or broken file is not tried again on later
        // calls.
        loaded = true;
        library.LoadFolder(TextureCache::DataRoot() + "/kit");
    }
    return library;
}

bool KitLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        Log::Error("Character kit folder not found: " + folder);
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory order is unspecified. Sorting fixes which of two equal names wins and which clips
    // a later file's firearms can refer to.
    std::sort(files.begin(), files.end());
    bool allLoaded = true;
    for (const fs::path& file : files) {
        // A file that cannot be opened yields empty text, which the reader reports as invalid
        // JSON.
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error = LoadJson(file.filename().string(), text.str());
        if (!error.empty()) {
            Log::Error(error);
            allLoaded = false;
        }
    }
    return allLoaded;
}

std::string KitLibrary::LoadJson(const std::string& fileName, const std::string& text) {
    KitDataReader reader(fileName, *this);
    return reader.Read(text);
}

// Pointers from earlier lookups dangle after this, and Main does not load the folder again.
void KitLibrary::Clear() {
    sprites_.clear();
    firearms_.clear();
    icons_.clear();
    clips_.clear();
}

namespace {
template <class T>
T* FindNamed(std::deque<T>& list, std::string_view name) {
    for (T& item : list)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

SpriteCollection* KitLibrary::FindSpriteCollection(std::string_view name) {
    return FindNamed(sprites_, name);
}

FirearmCollection* KitLibrary::FindFirearmCollection(std::string_view name) {
    return FindNamed(firearms_, name);
}

IconCollection* KitLibrary::FindIconCollection(std::string_view name) {
    return FindNamed(icons_, name);
}

const AnimationClip* KitLibrary::FindClip(std::string_view name) const {
    for (const AnimationClip& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}
