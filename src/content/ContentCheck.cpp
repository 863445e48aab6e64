/*
 * Validates authored game records at two depths. Check walks the records against the kit, the
 * templates and the data folder and keeps only the first name that leads nowhere, using the stored
 * problem text as its stop signal. CheckLevels runs that check first, then loads the map of level
 * after level and collects the placement and geometry problems it finds, one line each, before
 * comparing effect numbers with the effects library. Neither changes the records, and an empty
 * result means that no problem was found.
 */
#include "content/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "actors/CameraFollow.h"
#include "actors/Icicle.h"
#include "actors/Player.h"
#include "actors/enemies/EnemyController.h"
#include "content/TutorialScene.h"
#include "content/actors/ActorPrefabs.h"
#include "content/level/LevelHud.h"
#include "platform/engine/Time.h"
#include "platform/store/DataFile.h"
#include "platform/tilemap/TileMap.h"

#include "content/actors/firearm/FirearmPrefabs.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "content/level/LevelTemplates.h"
#include "core/LooksKitPart.h"
#include "core/RecordsLoader.h"
#include "platform/kit/KitLibrary.h"

namespace {

bool Listed(const std::vector<std::string>& ids, const std::string& id) {
    for (const std::string& i : ids)
        if (i == id) return true;
    return false;
}

/// Walks the records, keeping the first broken reference.
class Walk {
  public:
    // All three arguments are held by reference, so a Walk must not outlive them; Check creates
    // and runs it within a single expression.
    Walk(const std::string& recordsDir, const std::string& assetsDir, const GameRecords& records)
        : recordsDir_(recordsDir), assetsDir_(assetsDir), records_(records) {}

    std::string Run() {
        // The outcome is only remembered here. A kit that does not load is reported by the first
        // step that needs it, so problems in the alien kinds, planets or tutorial come before it.
        kitLoads_ = kit_.LoadFolder(assetsDir_ + "/kit");
        // The kinds first: a level naming a broken kind is reported at the kind's record.
        AlienKinds();
        Planets();
        // Tutorial assigns problem_ directly instead of going through Fail, so it may run only
        // while no earlier problem is stored.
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
        // The first problem wins and later calls are ignored, so a caller can make several checks
        // in a row without testing between them.
        if (!Ok()) return;
        problem_ = recordsDir_ + "/" + file + ": " + record + ": field \"" + field + "\" names \"" +
                   value + "\", " + what;
    }
    bool FileExists(const std::string& path) const {
        return DataFile::Exists(assetsDir_ + "/" + path);
    }
    void Picture(const char* file, const std::string& record, const char* field,
                 const SpriteRef& ref, bool optional) {
        // Being empty skips the file test only for an optional field.
        if (ref.Empty() && optional) return;
        if (!FileExists(ref.path))
            Fail(file, record, field, ref.path, "a picture that is not in the data folder");
    }
    bool Kit(const char* file, const std::string& record, const char* field,
             const std::string& value) {
        // Callers return on false, so no name is looked up in a kit that did not load.
        if (kitLoads_) return true;
        Fail(file, record, field, value,
             "but the character kit under kit/ does not load (the log names the file)");
        return false;
    }

    void Planets() {
        const char* file = RecordsLoader::kPlanetsFile;
        const auto& planets = records_.planets.PlanetParameters;
        // The Ok() in the loop condition ends the walk at the first problem. Indexes in the
        // reported place count from zero, so the first planet is planets[0].
        for (size_t p = 0; p < planets.size() && Ok(); ++p) {
            const PlanetParameters& planet = planets[p];
            const std::string at = "planets[" + std::to_string(p) + "]";
            Picture(file, at, "image", planet.image, false);
            // The last planet shows no next one.
            Picture(file, at, "nextPlanetImage", planet.nextPlanetImage, true);
            const auto& levels = planet.levelsCollection.levelParameters;
            // The place is built up on the way down: the third level of the first planet reads
            // planets[0].levelsCollection.levelParameters[2], and Level appends the alien's index
            // to that.
            for (size_t l = 0; l < levels.size() && Ok(); ++l)
                Level(file, at + ".levelsCollection.levelParameters[" + std::to_string(l) + "]",
                      levels[l]);
        }
    }

    void Level(const char* file, const std::string& at, const LevelParameters& level) {
        if (LevelTemplates::MapPathIn(assetsDir_, level.gridPrefab.id).empty())
            Fail(file, at, "gridPrefab", level.gridPrefab.id,
                 "which has no map (no " + level.gridPrefab.id + ".tmj)");
        if (Ok() && !LevelTemplates::HasBackground(level.backgroundPrefab.id))
            Fail(file, at, "backgroundPrefab", level.backgroundPrefab.id,
                 "which is not a background");
        for (size_t e = 0; e < level.enemyParameters.size() && Ok(); ++e) {
            const std::string& id = level.enemyParameters[e].enemyPrefab.id;
            const std::string enemyAt = at + ".enemyParameters[" + std::to_string(e) + "]";
            // The template is tested before the record, so an unknown id is reported as a bad
            // template name and the second message is left for a known template that has no
            // record.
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
        // The map check returns its own problem text and hands back the ids of the practice
        // aliens. Those ids are tested only while that text is empty.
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
        // The three lookups are chained, so the loop below runs only when all of these collections
        // were found.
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
            // A weapon may leave this name empty; only a filled one has to exist in the kit.
            if (!weapon.spriteCollectionName.empty() &&
                !kit_.FindSpriteCollection(weapon.spriteCollectionName))
                Fail(file, at, "spriteCollectionName", weapon.spriteCollectionName,
                     "which is not a sprite collection of the kit");
            // The hero holds the group of the weapon's name and fires by its description.
            SpriteCollection* sprites = kit_.FindSpriteCollection(w.spriteCollection.name);
            // Neither pointer can be null here: a missing collection was reported above, and the
            // loop would not have been entered.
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
            // The group is searched only within the part that the item's type maps to, so a name
            // that exists under another part still fails.
            if (!character || !character->Find(KitPartOf(item.type), item.spriteGroupEntry.name))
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
            // Without a look there are no part names to test the attacks against, so the method
            // ends here and look is non-null below.
            if (!look) {
                Fail(file, at, "enemyPrefab", kind.enemyPrefab.id,
                     "which is not an alien template");
                return;
            }
            for (size_t a = 0; a < kind.enemyAttacks.size() && Ok(); ++a) {
                const AlienAttackParameters& attack = kind.enemyAttacks[a];
                const std::string attackAt = at + ".enemyAttacks[" + std::to_string(a) + "]";
                // An attack may name no projectile, but its headRenderer must be in the look's
                // part names in either case.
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
            // Written straight to problem_ because the fault belongs to the whole list and not to
            // a field of one record; the Ok() test keeps an earlier problem from being
            // overwritten.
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
    // Set once by Run, before the steps that read it through Kit.
    bool kitLoads_ = false;
    // Empty means no problem so far; every step tests this through Ok().
    std::string problem_;
};

}  // namespace

ContentCheck::ContentCheck(std::string recordsDir, std::string assetsDir)
    : recordsDir_(std::move(recordsDir)), assetsDir_(std::move(assetsDir)) {}

// Each call makes a new Walk, so the kit folder is loaded again and nothing carries over from an
// earlier check.
std::string ContentCheck::Check(const GameRecords& records) const {
    return Walk(recordsDir_, assetsDir_, records).Run();
}

// The numbers come from constants of the actors that show the effects, so a changed number is
// followed here, while a newly used effect has to be added by hand.
std::vector<ContentCheck::EffectUse> ContentCheck::EffectsInUse() {
    return {{EnemyController::kDeathEffect, "the alien death"},
            {Player::kHitEffect, "the hero's hurt sparks"},
            {Icicle::kShatterEffect, "an icicle shattering"}};
}

// Expects the level's place counted from zero. Integer division makes steps of four: levels 0 to 3
// need three aliens, 4 to 7 need four, and level 9 needs 3 + 9 / 4 = 5.
int ContentCheck::MinimumAliens(int levelId) {
    return 3 + levelId / 4;
}

namespace {

// A respawn point this far from a spike or lava field's ends still serves it.
constexpr float kRespawnReach = 12.0f;
// How finely a patrol's way is walked for ground under it.
constexpr float kWalkStep = 0.25f;
// A chaser runs at its own height towards the hero from this far off (a little more than the
// distance at which aliens wake: 1.1 widths of the widest view).
constexpr float kChaseReach = 30.0f;
// The moving platform's top above its position.
constexpr float kPlatformTop = 0.225f;

// The write is bounded by the buffer, so a very large value would be cut short and still end
// properly.
std::string Num(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

std::string Point(Vec2 p) {
    return "(" + Num(p.x) + ", " + Num(p.y) + ")";
}

/// How high the hero's feet rise on a double jump whose second press comes at the top of the
/// first (a jump from the top starts from rest), stepped as the physics steps it.
float DoubleJumpHeight() {
    const float g = 9.81f * kHeroGravityScale;
    const float dt = Time::fixedDeltaTime;
    float v = Player::kJumpSpeed, y = 0.0f;
    // Speed is lowered before height is added, so the rise comes out slightly under the smooth
    // formula v * v / (2 * g). If the speed were 3 and each step took 1 away, the steps would add
    // 2 * dt and 1 * dt, and the loop would stop at 0. Gravity and the time step must be positive,
    // or the loop would not end.
    while (true) {
        v -= g * dt;
        if (v <= 0.0f) break;
        y += v * dt;
    }
    return 2.0f * y;
}

/// The lowest world y hidden behind the HUD's top bar while the camera is held at its height.
float HudLine() {
    const float viewTop = CameraFollow::kHeldHeight + kViewHalfHeight;
    // The full view is two half heights in world units and kReferenceHeight in HUD units, so the
    // bar's share of the one is turned into the other. With made-up values, a half height of 5, a
    // bar of 100 and a reference of 1000 hide the top 10 * 0.1 = 1 unit.
    return viewTop - 2.0f * kViewHalfHeight * LevelHud::kTopBarHeight / LevelHud::kReferenceHeight;
}

/// One level against its map.
class LevelWalk {
  public:
    // The arguments are borrowed and findings are appended to out, so the lines of earlier levels
    // stay in front.
    LevelWalk(const std::string& where, const TileMap& map, const LevelParameters& level,
              const AlienKindsCollection& kinds, std::vector<std::string>& out)
        : where_(where), map_(map), level_(level), kinds_(kinds), out_(out) {
        // World y at the bottom of row 0. Heights are measured from it, while columns start at x
        // 0.
        base_ = LevelTemplates::MapBaseY(map);
        cell_ = map.CellSize();
    }

    // The steps do not depend on each other and run whatever the earlier ones reported, unlike
    // those of Walk, so one pass gives the designer the whole list for the level.
    void Run(int levelId) {
        Placement("playerPosition", "the hero spawn", level_.playerPosition);
        Placement("portalPosition", "the portal", level_.portalPosition);
        Aliens(levelId);
        Fields();
        Notes();
        View();
    }

  private:
    void Say(const std::string& what) { out_.push_back(where_ + ": " + what); }
    // Floor, not a plain cast, keeps points left of the map out of column 0: with cells 1 wide, x
    // -0.5 gives column -1, where a cast would give 0.
    int Cx(float x) const { return static_cast<int>(std::floor(x / cell_.x)); }
    int Cy(float y) const { return static_cast<int>(std::floor((y - base_) / cell_.y)); }
    bool Solid(float x, float y) const { return map_.IsSolid(Cx(x), Cy(y)); }
    float Width() const { return map_.Width() * cell_.x; }
    // The borders count as on the map, so a point exactly at the right or top edge passes.
    bool OnMap(Vec2 p) const {
        return p.x >= 0.0f && p.x <= Width() && p.y >= base_ &&
               p.y <= base_ + map_.Height() * cell_.y;
    }
    /// Feet at p rest on the top of a solid cell.
    bool Standing(Vec2 p) const {
        // The height in rows must lie within 0.05 of a whole number: 3.04 is accepted as the
        // boundary at 3, while 3.2 is in mid-cell and fails.
        const float rows = (p.y - base_) / cell_.y;
        const float k = std::round(rows);
        if (std::fabs(rows - k) > 0.05f) return false;
        // The rounded row is the one the feet are in and the one below must carry them, so for
        // 3.04 row 2 has to be solid and row 3 open. Rounding also helps feet slightly under the
        // boundary, such as 2.97, which floor would put into row 2.
        const int cx = Cx(p.x), cy = static_cast<int>(k);
        return map_.IsSolid(cx, cy - 1) && !map_.IsSolid(cx, cy);
    }
    /// Ground all along from a to b at a's height; the first x without it, or NaN.
    float Gap(float a, float b, float y) const {
        const float lo = std::min(a, b), hi = std::max(a, b);
        // The half step of slack keeps a last sample at hi from being lost to rounding, and min
        // stops it from going past the end. From 0 to 0.7 the samples are 0, 0.25, 0.5 and 0.7.
        for (float x = lo; x < hi + kWalkStep * 0.5f; x += kWalkStep)
            if (!Standing({std::min(x, hi), y})) return std::min(x, hi);
        // NaN marks an unbroken way because every ordinary number, zero included, could be a real
        // x. Callers must use isnan, since NaN does not compare equal even to itself.
        return NAN;
    }

    void Placement(const char* field, const char* what, Vec2 p) {
        // The tile lookup is made only for a point that is on the map, so each placement yields at
        // most one line.
        if (!OnMap(p))
            Say(std::string(what) + " at " + Point(p) + " is off the map (" + field + ")");
        else if (Solid(p.x, p.y))
            Say(std::string(what) + " at " + Point(p) + " is inside solid tiles (" + field + ")");
    }

    void Aliens(int levelId) {
        const auto& enemies = level_.enemyParameters;
        bool boss = false;
        for (size_t i = 0; i < enemies.size(); ++i) {
            const EnemyParameters& e = enemies[i];
            const std::string at = "alien " + std::to_string(i) + " (" + e.enemyPrefab.id + ")";
            // Matches any id that contains this text. It comes before the position tests, so a
            // misplaced boss still counts for the boss-level rule at the end.
            if (e.enemyPrefab.id.find("boss") != std::string::npos) boss = true;
            const Vec2 p = e.transformPosition;
            // A misplaced alien gets one line and skips the movement checks, which measure from
            // its position. It still counts towards the minimum, which uses the size of the list.
            if (!OnMap(p)) {
                Say(at + " at " + Point(p) + " is off the map");
                continue;
            }
            if (!Standing(p)) {
                Say(at + " at " + Point(p) + " is not standing on ground");
                continue;
            }
            const AlienKindParameters* kind = kinds_.Find(e.enemyPrefab.id);
            // An alien without a record is treated as type 0, so its two way points are still
            // walked.
            const int movement = kind ? kind->movementType : 0;
            // The scan runs 30 units to each side, clipped to the map: from x 10 on a map 100 wide
            // it covers 0 to 40. It samples 0.1 above the feet so that the ground being stood on
            // is not taken for a wall.
            if (movement == 1) {
                // It never climbs: a wall at its height within its reach would swallow it.
                for (float x = std::max(0.0f, p.x - kChaseReach);
                     x <= std::min(Width(), p.x + kChaseReach); x += kWalkStep)
                    if (Solid(x, p.y + 0.1f)) {
                        Say(at + " at " + Point(p) + " would chase the hero into the wall at x " +
                            Num(x));
                        // The scan goes from left to right, so the one line reported is for the
                        // leftmost wall it meets.
                        break;
                    }
            } else if (movement == 0) {
                // The way is tested at the alien's own height; only the x of the two way points is
                // used, and they may come in either order.
                const float gap = Gap(e.wayPoint1Position.x, e.wayPoint2Position.x, p.y);
                if (!std::isnan(gap))
                    Say(at + ": its way from x " + Num(e.wayPoint1Position.x) + " to x " +
                        Num(e.wayPoint2Position.x) + " leaves its platform at x " + Num(gap));
            } else if (movement == 2) {
                const auto& path = e.enemyWaypoints;
                // Each way point must stand on a surface, which may be at a different height from
                // the others. The first bad point or leg ends the loop, so an alien gets at most
                // one line about its path.
                for (size_t w = 0; w < path.size(); ++w) {
                    if (!OnMap(path[w]) || !Standing(path[w])) {
                        Say(at + ": way point " + std::to_string(w) + " " + Point(path[w]) +
                            " is off its platform");
                        break;
                    }
                    // The path is treated as a closed loop: with three points, (2 + 1) % 3 = 0
                    // leads from the last back to the first.
                    const Vec2 next = path[(w + 1) % path.size()];
                    // A leg that rises or falls by more than 1 unit is not tested for ground along
                    // the way, only at its ends. Flatter legs are walked at the height of their
                    // first point.
                    if (std::fabs(next.y - path[w].y) <= 1.0f) {
                        const float gap = Gap(path[w].x, next.x, path[w].y);
                        if (!std::isnan(gap)) {
                            Say(at + ": its walk from way point " + std::to_string(w) +
                                " leaves its platform at x " + Num(gap));
                            break;
                        }
                    }
                }
            }
        }
        const int least = ContentCheck::MinimumAliens(levelId);
        if (static_cast<int>(enemies.size()) < least)
            Say("has " + std::to_string(enemies.size()) + " aliens, fewer than the " +
                std::to_string(least) + " its place in the campaign asks for");
        if (level_.isBossLevel && !boss) Say("is a boss level with no boss among its aliens");
    }

    void Fields() {
        const ObjectLayer* layer = map_.FindObjectLayer("Objects");
        // Spike and lava fields are objects of this layer, so without it there is nothing to
        // check.
        if (!layer) return;
        for (const MapObject& o : layer->objects) {
            if (o.type != "Spikes" && o.type != "Lava") continue;
            const float a = o.area.min.x, b = o.area.max.x;
            bool served = false;
            // One point on either side is enough. A field from x 20 to 26 is served from 8 up to
            // but not including 20, and from just past 26 up to 38.
            for (const Vec2& r : level_.deathWithSpikesRespawnLocations)
                // A point over the field itself would drop the hero straight back in.
                if ((r.x < a || r.x > b) && r.x >= a - kRespawnReach && r.x <= b + kRespawnReach)
                    served = true;
            if (!served)
                Say(std::string(o.type == "Lava" ? "the lava" : "the spike") + " field at x " +
                    Num(a) + " to " + Num(b) + " (map object " + std::to_string(o.id) +
                    ") has no respawn point within " + Num(kRespawnReach) + " units");
        }
    }

    void Notes() {
        const auto& notes = level_.helpNotes;
        for (size_t i = 0; i < notes.size(); ++i) {
            const HelpNote& n = notes[i];
            // A note from 0 to the full width passes, as does one that starts and ends at the same
            // x; a reversed span is reported with the same message.
            if (n.startPositionX < 0.0f || n.endPositionX > Width() ||
                n.startPositionX > n.endPositionX)
                Say("help note " + std::to_string(i) + " (\"" + n.noteText + "\") spans x " +
                    Num(n.startPositionX) + " to " + Num(n.endPositionX) +
                    ", out of the level (0 to " + Num(Width()) + ")");
        }
    }

    void View() {
        const float rise = DoubleJumpHeight();
        const float line = HudLine();
        // Runs of columns whose top surface stands at one height, each reported once.
        for (int cy = 0; cy < map_.Height(); ++cy) {
            int runStart = -1;
            // Runs one column past the right edge, where top is false, so that a surface reaching
            // the border is still closed and reported.
            for (int cx = 0; cx <= map_.Width(); ++cx) {
                // A surface is a solid cell with an open one above it; the width test comes first
                // so that the extra column is not looked up.
                const bool top =
                    cx < map_.Width() && map_.IsSolid(cx, cy) && !map_.IsSolid(cx, cy + 1);
                // The surface is the upper edge of the row, hence cy + 1: with a base of 0 and
                // cells 1 high, row 4 has its top at y 5.
                const float y = base_ + (cy + 1) * cell_.y;
                if (top && runStart < 0) runStart = cx;
                if (!top && runStart >= 0) {
                    // Just touching the hidden strip already counts. The run ended in the column
                    // before cx, so cx times the cell width is its right edge.
                    if (y + rise >= line)
                        Say("a double jump from the surface at x " + Num(runStart * cell_.x) +
                            " to " + Num(cx * cell_.x) + ", y " + Num(y) +
                            ", carries the hero out of the view below the HUD (its feet reach y " +
                            Num(y + rise) + ", the HUD hides from y " + Num(line) + ")");
                    runStart = -1;
                }
            }
        }
        const ObjectLayer* layer = map_.FindObjectLayer("Objects");
        if (!layer) return;
        for (const MapObject& o : layer->objects) {
            if (o.type != "MovingPlatform") continue;
            // Starts far below, so that the first point replaces it. The highest point decides,
            // because a jump from there reaches furthest up; the points are offsets from the
            // object's position. A platform without points is skipped below.
            float y = -1e9f;
            for (const Vec2& q : o.points)
                y = std::max(y, base_ + o.position.y + q.y + kPlatformTop);
            if (!o.points.empty() && y + rise >= line)
                Say("a double jump from the moving platform (map object " + std::to_string(o.id) +
                    ") carries the hero out of the view below the HUD");
        }
    }

    const std::string& where_;
    const TileMap& map_;
    const LevelParameters& level_;
    const AlienKindsCollection& kinds_;
    std::vector<std::string>& out_;
    float base_ = 0.0f;
    Vec2 cell_;
};

}  // namespace

std::vector<std::string> ContentCheck::CheckLevels(const GameRecords& records,
                                                   const std::vector<EffectUse>& effects) const {
    std::vector<std::string> out;
    // A broken reference does not stop the level checks; it only becomes the first line of the
    // list.
    std::string broken = Check(records);
    if (!broken.empty()) out.push_back(broken);
    const std::string file = recordsDir_ + "/" + RecordsLoader::kPlanetsFile;
    const auto& planets = records.planets.PlanetParameters;
    for (size_t p = 0; p < planets.size(); ++p) {
        const LevelsCollection& levels = planets[p].levelsCollection;
        for (size_t l = 0; l < levels.levelParameters.size(); ++l) {
            const LevelParameters& level = levels.levelParameters[l];
            const std::string where = file + ": " + planets[p].name + " level " +
                                      std::to_string(level.levelNumber) + " (" +
                                      level.gridPrefab.id + ")";
            const std::string path = LevelTemplates::MapPathIn(assetsDir_, level.gridPrefab.id);
            // Check names only the first problem, so each level without a map gets its own line
            // here. There is nothing to walk without a map, hence the move to the next level.
            if (path.empty()) {
                out.push_back(where + ": map missing (no " + assetsDir_ + "/" +
                              level.gridPrefab.id + ".tmj)");
                continue;
            }
            std::string error;
            // The walk below borrows the map, and this pointer keeps it alive until Run returns.
            std::shared_ptr<const TileMap> map = TileMap::Load(path, &error);
            if (!map) {
                out.push_back(where + ": map unreadable: " + error);
                continue;
            }
            // The index is the level's place within its planet, counted from zero as MinimumAliens
            // expects; the number shown in the lines comes from the record.
            LevelWalk(where, *map, level, records.alienKinds, out).Run(static_cast<int>(l));
        }
    }
    const std::map<int, Prefab> library = ParticleEffects();
    // An entry whose prefab is empty counts as lacking too.
    for (const EffectUse& use : effects)
        if (auto found = library.find(use.id); found == library.end() || !found->second)
            out.push_back("effects library: " + use.user + " shows effect " +
                          std::to_string(use.id) + ", which the library does not have");
    return out;
}
