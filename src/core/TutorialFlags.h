#pragma once
#include <string>

class KeyValueStore;

/// The tutorial and first-run flags in the key-value store, in their two encodings: 0/1 ints
/// written with a flush, and "completed" / "not_completed" strings that the game state caches
/// for the run (written in memory only).
class TutorialFlags {
  public:
    static constexpr const char* kTutorial = "completedTutorial";
    static constexpr const char* kMapTutorial = "completedMapTutorial";
    static constexpr const char* kIOSRequest = "completedIOSRequest";
    static constexpr const char* kUpgradeTutorial = "hasCompletedUpgradeTutorial";
    static constexpr const char* kWeaponsTutorial = "hasCompletedWeaponsTutorial";
    /// Also the prefix of the per-planet flag (+ world name).
    static constexpr const char* kPlanetTutorial = "hasCompletedPlanetTutorial";

    /// An int flag: set when it holds 1.
    static bool IsSet(const KeyValueStore& store, const char* key);
    /// Stores 1 and flushes.
    static void Set(KeyValueStore& store, const char* key);

    /// A string flag read once into `cache` (empty: not read yet).
    static bool IsCompleted(const KeyValueStore& store, std::string& cache, const std::string& key);
    /// Stores "completed" and caches it.
    static void Complete(KeyValueStore& store, std::string& cache, const std::string& key);

    /// The planet tutorial of one world, not cached.
    static bool IsPlanetCompleted(const KeyValueStore& store, const std::string& worldName);
    static void CompletePlanet(KeyValueStore& store, const std::string& worldName);
};
