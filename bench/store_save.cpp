// Cost of KeyValueStore::Save() on a store holding a full player state: every key the game
// writes, with per-weapon keys for four weapons and the owned-item lists. The game saves after
// every coin and gem change, so one save must stay well inside a frame (target <= 2 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
/// Writes every key of a well-advanced player; bump changes every value.
void FillPlayerState(KeyValueStore& s, int bump) {
    // A list is stored as its size under the key plus "Count" and one string per index from 0, so
    // "purchasedWeapons" becomes purchasedWeaponsCount = 4 and purchasedWeapons0 to
    // purchasedWeapons3. The lists have fixed lengths, so a refill overwrites the same keys
    // instead of adding more.
    auto list = [&](const std::string& key, const std::vector<std::string>& items) {
        s.SetInt(key + "Count", static_cast<int>(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            s.SetString(key + std::to_string(i), items[i] + std::to_string(bump));
    };
    s.SetInt("availableCoins", 1200 + bump);
    s.SetInt("availableGems", 14 + bump);
    s.SetString("equippedWeapon", "LR-100" + std::to_string(bump));
    const std::vector<std::string> weapons = {"PR-9000", "LR-100", "SG-12", "AR-77"};
    list("purchasedWeapons", weapons);
    for (const std::string& w : weapons) {
        for (const char* stat : {"", "Damage", "FireRate", "BulletSpeed", "Accuracy"}) {
            // The stat sits in the middle of the key, as in "purchasedWeaponDamageLevel_SG-12".
            // The level cycles through 1 to 5: bump 4 gives 5 and bump 5 gives 1 again.
            s.SetInt(std::string("purchasedWeapon") + stat + "Level_" + w, 1 + bump % 5);
        }
    }
    s.SetInt("aliensKilled", 731 + bump);
    s.SetInt("userXP", 4200 + bump);
    list("purchasedClothes", {"UberSoldier", "Medic", "Adventurer", "Jackal"});
    list("purchasedFaces", {"HeadScar", "Head", "THead"});
    list("purchasedHair", {"CoolBoy", "Mohawk", "ArielStyle 1", "Spiky"});
    list("purchasedHelmets", {"Headband", "None", "AdventurerCap"});
    list("purchasedEyes", {"Male", "Female"});
    const std::vector<std::pair<std::string, int>> planets = {
        {"Green Planet", 10}, {"Frozen Planet", 8}, {"Lava Planet", 6}};
    std::vector<std::string> planetNames;
    for (const auto& p : planets) planetNames.push_back(p.first);
    list("purchasedPlanets", planetNames);
    for (const char* slot :
         {"currentClothes", "currentFace", "currentHair", "currentHelmet", "currentEyes"}) {
        s.SetString(slot, "Item" + std::to_string(bump));
    }
    for (const auto& [name, levels] : planets) {
        // The remainder keeps the figure within 0 to 10 however far bump runs: the 10 of "Green
        // Planet" is stored as 10 at bump 0 and as 0 at bump 1.
        s.SetInt("completedLevelsForPlanet_" + name, (levels + bump) % 11);
        s.SetString("hasCompletedPlanetTutorial" + name, bump % 2 ? "completed" : "not_completed");
        for (int level = 1; level <= levels; ++level) {
            // One float per level, 10 + 8 + 6 = 24 keys over the three planets. Values run from
            // 0.901 (level 1, bump 0) to 1.006 (level 10, bump 96), then the cycle of 97 starts
            // over.
            s.SetFloat("RandomDistanceAdjustmentNumber" + name + std::to_string(level),
                       0.9f + 0.001f * (level + bump % 97));
        }
    }
    s.SetInt("selectedPlanetId", bump % 3);
    s.SetInt("completedTutorial", 1);
    s.SetInt("completedMapTutorial", 1);
    for (const char* key : {"hasCompletedUpgradeTutorial", "hasCompletedWeaponsTutorial",
                            "hasCompletedPlanetTutorial"}) {
        s.SetString(key, bump % 2 ? "completed" : "not_completed");
    }
    s.SetInt("completedIOSRequest", 1);
    s.SetString("MainPageTabName", bump % 2 ? "UPGRADES" : "MAIN_MENU");
    s.SetInt("db_version", 2);
    s.SetInt("currentSession", 40 + bump);
    s.SetFloat("fx_sound", 0.5f + 0.0001f * (bump % 100));
    s.SetFloat("music_sound", 0.4f + 0.0001f * (bump % 100));
    // The last digit of the day comes from bump, so the date stays between 06/10 and 06/19 and its
    // length never changes.
    s.SetString("next_daily_reward_date", "06/1" + std::to_string(bump % 10) + "/2025");
    s.SetString("android_notifications_channel", "default_channel_id");
}

/// A store file in its own temp folder, removed afterwards.
struct BenchStore {
    BenchStore() {
        Log::SetConsole(false);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "orbit-bench-XXXXXX").string();
        // mkdtemp replaces the X's inside the pattern's own buffer, so afterwards the pattern
        // holds the real folder name. On failure dir stays empty, which skips Open here and the
        // removal in the destructor.
        if (mkdtemp(pattern.data())) dir = pattern;
        ok = !dir.empty() && store.Open(KeyValueStore::FileIn(dir));
        FillPlayerState(store, 0);
        // This save comes before any timing, so the first timed one already meets a filled store.
        // ok ends up true only if the folder, the opening and this save all succeeded; the
        // benchmarks check it before they loop.
        ok = ok && store.Save();
    }
    // This body runs before the members are destroyed, so the folder goes while the store object
    // still exists. The error_code overload reports a failed removal through ec instead of
    // throwing out of a destructor.
    ~BenchStore() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    KeyValueStore store;
    bool ok = false;
};

void BM_SaveAfterOneChange(benchmark::State& state) {
    BenchStore b;
    if (!b.ok) return state.SkipWithError("store could not be opened");
    int coins = 0;
    for (auto _ : state) {
        // Each pass stores a number different from the one before (1200 from the fill, then 1, 2,
        // 3 and so on), so no save follows an unchanged value.
        b.store.SetInt("availableCoins", ++coins);
        if (!b.store.Save()) return state.SkipWithError("save failed");
    }
    state.counters["keys"] = static_cast<double>(b.store.All().size());
}
BENCHMARK(BM_SaveAfterOneChange)->Unit(benchmark::kMicrosecond);

// The refill happens inside the timed loop, so the reported time covers building the keys and
// setting them as well as the save.
void BM_SaveAfterChangingAll(benchmark::State& state) {
    BenchStore b;
    if (!b.ok) return state.SkipWithError("store could not be opened");
    // Starts at the bump the constructor filled with; the increment before each fill makes the
    // very first pass already differ from the saved state.
    int bump = 0;
    for (auto _ : state) {
        FillPlayerState(b.store, ++bump);
        if (!b.store.Save()) return state.SkipWithError("save failed");
    }
    state.counters["keys"] = static_cast<double>(b.store.All().size());
}
BENCHMARK(BM_SaveAfterChangingAll)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
