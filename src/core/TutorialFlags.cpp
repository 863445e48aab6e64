/*
 * Reads and writes tutorial progress in a key-value store, passing a "not done" default for keys
 * without a value. Int flags are saved at once, while string flags skip the save and can be
 * answered from a cache string that the caller owns.
 */
#include "core/TutorialFlags.h"

#include "platform/store/KeyValueStore.h"

namespace {
constexpr const char* kCompleted = "completed";
constexpr const char* kNotCompleted = "not_completed";
}  // namespace

bool TutorialFlags::IsSet(const KeyValueStore& store, const char* key) {
    return store.GetInt(key, 0) == 1;
}

void TutorialFlags::Set(KeyValueStore& store, const char* key) {
    store.SetInt(key, 1);
    store.Save();
}

bool TutorialFlags::IsCompleted(const KeyValueStore& store, std::string& cache,
                                const std::string& key) {
    // "not_completed" is cached as well, so a later change made directly in the store goes unseen
    // until the cache is emptied.
    if (cache.empty()) cache = store.GetString(key, kNotCompleted);
    return cache == kCompleted;
}

void TutorialFlags::Complete(KeyValueStore& store, std::string& cache, const std::string& key) {
    store.SetString(key, kCompleted);
    cache = kCompleted;
}

bool TutorialFlags::IsPlanetCompleted(const KeyValueStore& store, const std::string& worldName) {
    return store.GetString(kPlanetTutorial + worldName, kNotCompleted) == kCompleted;
}

void TutorialFlags::CompletePlanet(KeyValueStore& store, const std::string& worldName) {
    store.SetString(kPlanetTutorial + worldName, kCompleted);
}
