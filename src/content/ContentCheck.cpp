#include "content/ContentCheck.h"

#include <filesystem>
#include <utility>

#include "content/TutorialScene.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "content/level/LevelTemplates.h"
#include "core/RecordsLoader.h"
#include "platform/kit/KitLibrary.h"

namespace {

bool Listed(const std::vector<std::string>& ids, const std::string& id) {
    for (const std::string& i : ids)
        if (i == id) return true;
    return false;
}

KitPart PartOf(LooksItemParameters::ItemType type) {
    using T = LooksItemParameters;
    switch (type) {
        case T::helmet:
            return KitPart::Helmet;
        case T::armor:
            return KitPart::Armor;
        case T::head:
            return KitPart::Head;
        case T::hair:
            return KitPart::Hair;
        case T::eye:
            return KitPart::Eyes;
    }
    return KitPart::Body;
}

/// Walks the records, keeping the first broken reference.
class Walk {
  public:
    Walk(const std::string& recordsDir, const std::string& assetsDir, const GameRecords& records)
        : recordsDir_(recordsDir), assetsDir_(assetsDir), records_(records) {}

    std::string Run() {
        kitLoads_ = kit_.LoadFolder(assetsDir_ + "/kit");
        // The kinds first: a level naming a broken kind is reported at the kind's record.
        AlienKinds();
        Planets();
        if (Ok()) Tutorial();
        Weapons();
        Looks();
        return problem_;
    }

  private:
    bool Ok() const { return problem_.empty(); }
    /// Records the line: file, record, the field and what is wrong with the name it holds.
    void Fail(const char* file, const std::string& record, const char* field,
              const std::string& value, const std::string& what) {
        if (!Ok()) return;
        problem_ = recordsDir_ + "/" + file + ": " + record + ": field \"" + field + "\" names \"" +
                   value + "\", " + what;
    }
    bool FileExists(const std::string& path) const {
        return std::filesystem::is_regular_file(assetsDir_ + "/" + path);
    }
    void Picture(const char* file, const std::string& record, const char* field,
                 const SpriteRef& ref, bool optional) {
        if (ref.Empty() && optional) return;
        if (!FileExists(ref.path))
            Fail(file, record, field, ref.path, "a picture that is not in the data folder");
    }
    bool Kit(const char* file, const std::string& record, const char* field,
             const std::string& value) {
        if (kitLoads_) return true;
        Fail(file, record, field, value,
             "but the character kit under kit/ does not load (the log names the file)");
        return false;
    }

    void Planets() {
        const char* file = RecordsLoader::kPlanetsFile;
        const auto& planets = records_.planets.PlanetParameters;
        for (size_t p = 0; p < planets.size() && Ok(); ++p) {
            const PlanetParameters& planet = planets[p];
            const std::string at = "planets[" + std::to_string(p) + "]";
            Picture(file, at, "image", planet.image, false);
            // The last planet shows no next one.
            Picture(file, at, "nextPlanetImage", planet.nextPlanetImage, true);
            const auto& levels = planet.levelsCollection.levelParameters;
            for (size_t l = 0; l < levels.size() && Ok(); ++l)
                Level(file, at + ".levelsCollection.levelParameters[" + std::to_string(l) + "]",
                      levels[l]);
        }
    }

    void Level(const char* file, const std::string& at, const LevelParameters& level) {
        if (LevelTemplates::MapPathIn(assetsDir_, level.gridPrefab.id).empty())
            Fail(file, at, "gridPrefab", level.gridPrefab.id,
                 "which has no map (no " + level.gridPrefab.id +
                     ".tmj and no entry in levels/map_reuse.json)");
        if (Ok() && !LevelTemplates::HasBackground(level.backgroundPrefab.id))
            Fail(file, at, "backgroundPrefab", level.backgroundPrefab.id,
                 "which is not a background");
        for (size_t e = 0; e < level.enemyParameters.size() && Ok(); ++e) {
            const std::string& id = level.enemyParameters[e].enemyPrefab.id;
            const std::string enemyAt = at + ".enemyParameters[" + std::to_string(e) + "]";
            if (!EnemyLook(id))
                Fail(file, enemyAt, "enemyPrefab", id, "which is not an alien template");
            else if (!records_.alienKinds.Find(id))
                Fail(file, enemyAt, "enemyPrefab", id,
                     std::string("which has no record in ") + RecordsLoader::kAlienKindsFile);
        }
    }

    // The first run cannot get past a tutorial without its start, portal or aliens.
    void Tutorial() {
        std::vector<std::string> aliens;
        problem_ = CheckTutorialMap(assetsDir_, aliens);
        for (const std::string& id : aliens)
            if (Ok() && (!EnemyLook(id) || !records_.alienKinds.Find(id)))
                problem_ = assetsDir_ + "/levels/tutorial.tmj: a practice alien names \"" + id +
                           "\", which is not an alien template with a record";
    }

    void Weapons() {
        const char* file = RecordsLoader::kWeaponsFile;
        const WeaponsCollection& w = records_.weapons;
        if (!Ok() || !Kit(file, "weapons", "spriteCollection", w.spriteCollection.name)) return;
        if (!kit_.FindSpriteCollection(w.spriteCollection.name))
            Fail(file, "weapons", "spriteCollection", w.spriteCollection.name,
                 "which is not a sprite collection of the kit");
        else if (!kit_.FindFirearmCollection(w.firearmcollection.name))
            Fail(file, "weapons", "firearmcollection", w.firearmcollection.name,
                 "which is not a firearm collection of the kit");
        else if (!kit_.FindIconCollection(w.iconCollection.name))
            Fail(file, "weapons", "iconCollection", w.iconCollection.name,
                 "which is not an icon collection of the kit");
        for (size_t i = 0; i < w.weaponParameters.size() && Ok(); ++i) {
            const WeaponParameters& weapon = w.weaponParameters[i];
            const std::string at = "weapons[" + std::to_string(i) + "]";
            if (!weapon.spriteCollectionName.empty() &&
                !kit_.FindSpriteCollection(weapon.spriteCollectionName))
                Fail(file, at, "spriteCollectionName", weapon.spriteCollectionName,
                     "which is not a sprite collection of the kit");
            // The hero holds the group of the weapon's name and fires by its description.
            SpriteCollection* sprites = kit_.FindSpriteCollection(w.spriteCollection.name);
            FirearmCollection* firearms = kit_.FindFirearmCollection(w.firearmcollection.name);
            if (Ok() && !sprites->Find(KitPart::Firearm2H, weapon.name))
                Fail(file, at, "name", weapon.name,
                     "which is not a firearm group of the kit's \"" + w.spriteCollection.name +
                         "\"");
            else if (Ok() && !firearms->Find(weapon.name))
                Fail(file, at, "name", weapon.name,
                     "which has no description in the kit's \"" + w.firearmcollection.name + "\"");
            Picture(file, at, "icon", weapon.icon, false);
            // Empty: the firearm falls back to its default bullet.
            if (Ok() && !weapon.projectilePrefab.Empty() &&
                !Listed(BulletPrefabIds(), weapon.projectilePrefab.id))
                Fail(file, at, "projectilePrefab", weapon.projectilePrefab.id,
                     "which is not a bullet template");
        }
    }

    void Looks() {
        const char* file = RecordsLoader::kLooksFile;
        const auto& items = records_.looks.LooksItems;
        for (size_t i = 0; i < items.size() && Ok(); ++i) {
            const LooksItemParameters& item = items[i];
            const std::string at = "looks[" + std::to_string(i) + "]";
            Picture(file, at, "icon", item.icon, false);
            if (!Ok() || !Kit(file, at, "spriteGroupEntry", item.spriteGroupEntry.name)) return;
            const SpriteCollection* character = kit_.FindSpriteCollection("Character");
            if (!character || !character->Find(PartOf(item.type), item.spriteGroupEntry.name))
                Fail(file, at, "spriteGroupEntry", item.spriteGroupEntry.name,
                     "which is not a sprite group of its part in the kit's \"Character\"");
        }
    }

    void AlienKinds() {
        const char* file = RecordsLoader::kAlienKindsFile;
        const auto& kinds = records_.alienKinds.alienKinds;
        for (size_t k = 0; k < kinds.size() && Ok(); ++k) {
            const AlienKindParameters& kind = kinds[k];
            const std::string at = "alienKinds[" + std::to_string(k) + "]";
            const EnemyParts::AlienLook* look = EnemyLook(kind.enemyPrefab.id);
            if (!look) {
                Fail(file, at, "enemyPrefab", kind.enemyPrefab.id,
                     "which is not an alien template");
                return;
            }
            for (size_t a = 0; a < kind.enemyAttacks.size() && Ok(); ++a) {
                const AlienAttackParameters& attack = kind.enemyAttacks[a];
                const std::string attackAt = at + ".enemyAttacks[" + std::to_string(a) + "]";
                if (!attack.attackProjectile.Empty() &&
                    !Listed(EnemyProjectiles::Ids(), attack.attackProjectile.id))
                    Fail(file, attackAt, "attackProjectile", attack.attackProjectile.id,
                         "which is not an enemy projectile template");
                else if (!Listed(look->partNames, attack.headRenderer))
                    Fail(file, attackAt, "headRenderer", attack.headRenderer,
                         "which is not a drawn part of " + look->name);
            }
        }
        // A template without a record could not be placed in a level.
        for (const std::string& id : EnemyPrefabIds()) {
            if (Ok() && !records_.alienKinds.Find(id))
                problem_ = recordsDir_ + "/" + file + ": alienKinds: alien template \"" + id +
                           "\" has no record";
        }
    }

    const std::string& recordsDir_;
    /// Where the pictures, maps and kit are.
    const std::string& assetsDir_;
    const GameRecords& records_;
    KitLibrary kit_;
    bool kitLoads_ = false;
    std::string problem_;
};

}  // namespace

ContentCheck::ContentCheck(std::string recordsDir, std::string assetsDir)
    : recordsDir_(std::move(recordsDir)), assetsDir_(std::move(assetsDir)) {}

std::string ContentCheck::Check(const GameRecords& records) const {
    return Walk(recordsDir_, assetsDir_, records).Run();
}
