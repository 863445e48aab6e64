/*
 * Writes three balancing tables into the data folder when the component starts. BalancingTables
 * produces the text, while this code supplies the live inputs: one callback that measures a
 * level's terrain and one that asks GameController for a weapon's four numbers at a given level.
 * Without a GameController no file is touched.
 */
#include "hub/LevelBalancingStatsScript.h"

#include <fstream>

#include "core/GameController.h"
#include "hub/BalancingTables.h"
#include "platform/engine/Log.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/store/DataFolder.h"

namespace {
void Write(const std::string& path, const std::string& text) {
    // Binary mode keeps the text's line endings unchanged on every platform, and trunc replaces an
    // earlier export whole.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    // The flush pushes buffered text out, so a failed open or write shows here. It is only logged,
    // and the remaining tables are still attempted.
    if (!f.flush()) Log::Warning("Balancing export: could not write " + path);
}
}  // namespace

std::string LevelBalancingStatsScript::getPath(const std::string& fileName) {
    return DataFolder::File(fileName);
}

void LevelBalancingStatsScript::Start() {
    GameController* game = GameController::Instance;
    if (!game) {
        Log::Warning("Balancing export: no game state in the scene; nothing written");
        return;
    }
    // A missing resolver, template, child, collider or map gives default CellBounds, so one
    // unmeasurable level doesn't stop the export. The collider is looked for on the copy's first
    // child only.
    auto measure = [this](const LevelParameters& level) -> CellBounds {
        Prefab grid = gridPrefabs ? gridPrefabs(level.gridPrefab) : Prefab{};
        if (!grid) return {};
        // The copies stay in the scene, as the measuring leaves them.
        Object* copy = Object::Instantiate(grid, gridContainer.Get());
        const auto& children = copy->transform.Children();
        if (children.empty()) return {};
        auto* tiles = children[0]->GetComponent<TilemapCollider2D>();
        return tiles && tiles->Map() ? tiles->Map()->UsedBounds() : CellBounds{};
    };
    Write(getPath(BalancingTables::kLevelsFile),
          BalancingTables::LevelsCsv(levelsCollection, measure));
    Write(getPath(BalancingTables::kWeaponsFile),
          BalancingTables::WeaponsCsv(
              game->weaponsCollection.weaponParameters, [game](const std::string& w, int level) {
                  return std::array<int, 4>{
                      game->GetWeaponDamage(w, level), game->GetWeaponFireRate(w, level),
                      game->GetWeaponBulletSpeed(w, level), game->GetWeaponAccuracy(w, level)};
              }));
    Write(getPath(BalancingTables::kHealthFile), BalancingTables::HealthCsv());
    Log::Info("Balancing export written to " + DataFolder::Path());
}
