/*
 * Turns the JSON data files into typed records and checks them on the way. Load reads the files in
 * a fixed order and hands each parsed document to LoadFromJson, which picks a parser by file name.
 * The parsers pull fields through Fields, whose nested instances share one Problem, so the first
 * failure anywhere silences later reads and becomes the reported line. Checks across fields or
 * records run after the reads, once the values are known to be good.
 */
#include "core/RecordsLoader.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "platform/store/DataFile.h"

using nlohmann::json;

namespace {
/// The first problem found while reading one file.
struct Problem {
    // Path of the record at fault, such as planets[0].levelsCollection.levelParameters[3].
    std::string record;
    std::string text;
    // The text doubles as the failure flag, so a problem must always be given a non-empty text.
    bool Set() const { return !text.empty(); }
};

/// Reads the fields of one JSON object that stands for one record, remembering which fields
/// were read so that leftovers can be reported as unknown. Stops at the first problem.
class Fields {
  public:
    // The object and the problem are held by reference and must outlive this reader. A value that
    // is not an object fails here, and callers check Ok() before parsing it.
    Fields(const json& object, std::string record, Problem& problem)
        : object_(object), record_(std::move(record)), problem_(problem) {
        if (!object_.is_object()) Fail("must be an object");
    }

    const std::string& Record() const { return record_; }
    bool Ok() const { return !problem_.Set(); }
    void Fail(const std::string& text) { FailAt(record_, text); }
    // Reports against another record than this reader's own, for checks a parent makes on its list
    // elements. An earlier problem is kept, so callers may go on after a failure without
    // overwriting the cause.
    void FailAt(const std::string& record, const std::string& text) {
        if (problem_.Set()) return;
        problem_.record = record;
        problem_.text = text;
    }

    void Int(const char* name, int& out) {
        const json* v = Find(name);
        if (!v) return;
        // The integer test comes first, so 3.0 is refused as well as "3". The range is checked in
        // long long before narrowing: 3000000000 is reported instead of being cut down to an int.
        if (!v->is_number_integer() || v->get<long long>() < 0 || v->get<long long>() > INT_MAX)
            return Wrong(name, "a non-negative integer");
        out = static_cast<int>(v->get<long long>());
    }
    void Float(const char* name, float& out) {
        const json* v = Find(name);
        if (!v) return;
        // Whole numbers are accepted too, so both 2 and 2.5 are valid here.
        if (!v->is_number() || !std::isfinite(v->get<double>())) return Wrong(name, "a number");
        out = static_cast<float>(v->get<double>());
    }
    void Bool(const char* name, bool& out) {
        const json* v = Find(name);
        if (!v) return;
        if (!v->is_boolean()) return Wrong(name, "true or false");
        out = v->get<bool>();
    }
    void String(const char* name, std::string& out, bool nonEmpty = false) {
        const json* v = Find(name);
        if (!v) return;
        // The type test must come before get_ref, which throws when the value is not a string.
        // Without nonEmpty, "" is a valid value, but the field itself must still be present.
        if (!v->is_string() || (nonEmpty && v->get_ref<const std::string&>().empty()))
            return Wrong(name, nonEmpty ? "a non-empty string" : "a string");
        out = v->get<std::string>();
    }
    /// A name out of a fixed list, stored as its index (the enum's number).
    template <size_t N>
    void Choice(const char* name, const char* const (&names)[N], int& out) {
        std::string value;
        String(name, value);
        // If String has already failed, value is still empty. Returning here skips a pointless
        // search of the list.
        if (!Ok()) return;
        for (size_t i = 0; i < N; ++i) {
            if (value == names[i]) {
                // The position in the names array is the stored number, so the array must follow
                // the enum's order: "WalkAnimation" in kMovementAnimationNames gives 1.
                out = static_cast<int>(i);
                return;
            }
        }
        std::string list;
        for (size_t i = 0; i < N; ++i) list += std::string(i ? ", " : "") + "\"" + names[i] + "\"";
        Fail("field \"" + std::string(name) + "\" must be one of " + list);
    }
    void Point(const char* name, Vec2& out) {
        const json* v = Find(name);
        // Find has already reported a missing field, so only a present but malformed value is
        // reported here.
        if (v && !ReadPoint(*v, out)) Wrong(name, "an [x, y] point");
    }
    void Points(const char* name, std::vector<Vec2>& out) {
        const json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Wrong(name, "a list of [x, y] points");
        // Sized up front so that each point is read straight into its place. An empty list is
        // accepted and clears the output.
        out.assign(v->size(), Vec2{});
        for (size_t i = 0; i < v->size(); ++i) {
            if (!ReadPoint((*v)[i], out[i]))
                return Fail("field \"" + std::string(name) + "\" entry " + std::to_string(i) +
                            " must be an [x, y] point");
        }
    }
    /// A list of records; each element is named elementRoot[i] (default: record.name[i]).
    template <class T>
    void List(const char* name, std::vector<T>& out, void (*parse)(Fields&, T&),
              const std::string& elementRoot = "") {
        const json* v = Find(name);
        if (!v) return;
        if (!v->is_array()) return Wrong(name, "a list");
        // The default root extends the parent's path, while top-level lists pass a short root so
        // that errors read planets[0] or weapons[2].
        std::string root = elementRoot.empty() ? record_ + "." + name : elementRoot;
        out.assign(v->size(), T{});
        // Stops at the first bad element. The elements after it keep their default values, so the
        // output must not be used once a problem is set.
        for (size_t i = 0; i < v->size() && Ok(); ++i) {
            Fields element((*v)[i], root + "[" + std::to_string(i) + "]", problem_);
            if (element.Ok()) parse(element, out[i]);
            // Finishing each element here means a parser does not have to check for unknown fields
            // itself. It does nothing if the parse has already failed.
            element.Finish();
        }
    }
    /// One nested record.
    template <class T>
    void Object(const char* name, T& out, void (*parse)(Fields&, T&)) {
        const json* v = Find(name);
        if (!v) return;
        // The nested reader has its own set of seen fields, so a name used in both parent and
        // child is tracked separately.
        Fields nested(*v, record_ + "." + name, problem_);
        if (nested.Ok()) parse(nested, out);
        nested.Finish();
    }
    /// Reports the first field that no reader asked for.
    void Finish() {
        // Must run after the parser has asked for its fields, or valid ones would be reported as
        // unknown. After a failure it stays quiet, since fields not yet read would look unknown
        // too.
        if (!Ok() || !object_.is_object()) return;
        for (const auto& [key, value] : object_.items()) {
            if (!seen_.count(key)) return Fail("unknown field \"" + key + "\"");
        }
    }

  private:
    const json* Find(const char* name) {
        // Marks the name as known even if the lookup then fails. Each reader goes through here,
        // which is how a field counts as read.
        seen_.insert(name);
        if (!Ok()) return nullptr;
        auto it = object_.find(name);
        // There are no optional fields: a key that is absent is a problem, and the caller's output
        // is left untouched.
        if (it == object_.end()) {
            Fail("missing field \"" + std::string(name) + "\"");
            return nullptr;
        }
        return &*it;
    }
    void Wrong(const char* name, const char* expected) {
        Fail("field \"" + std::string(name) + "\" must be " + expected);
    }
    static bool ReadPoint(const json& v, Vec2& out) {
        // The array and size tests come first because the indexing after them relies on exactly
        // two entries.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
        out = {static_cast<float>(v[0].get<double>()), static_cast<float>(v[1].get<double>())};
        return std::isfinite(out.x) && std::isfinite(out.y);
    }

    const json& object_;
    std::string record_;
    Problem& problem_;
    // Names asked for so far, compared with the object's keys in Finish.
    std::set<std::string> seen_;
};

void ParseHealBox(Fields& f, HealBox& h) {
    f.Point("location", h.location);
    f.Int("maxHealthIncrease", h.maxHealthIncrease);
}

void ParseHelpNote(Fields& f, HelpNote& n) {
    f.Float("startPositionX", n.startPositionX);
    f.Float("endPositionX", n.endPositionX);
    f.String("noteText", n.noteText, true);
    f.Bool("hasShownNote", n.hasShownNote);
    f.Bool("isQiwiNote", n.isQiwiNote);
    // Equal positions are allowed. The Ok() guard matters because after a failed read the two
    // values may not come from the file.
    if (f.Ok() && n.startPositionX > n.endPositionX) f.Fail("startPositionX is after endPositionX");
    // The flag must be present in the file, yet only false is accepted.
    if (f.Ok() && n.hasShownNote) f.Fail("hasShownNote must be false in authored data");
}

void ParseEnemy(Fields& f, EnemyParameters& e) {
    f.String("enemyPrefab", e.enemyPrefab.id, true);
    f.Point("transformPosition", e.transformPosition);
    f.Point("wayPoint1Position", e.wayPoint1Position);
    f.Point("wayPoint2Position", e.wayPoint2Position);
    f.Int("enemyHealth", e.enemyHealth);
    f.Int("enemyDamage", e.enemyDamage);
    f.Int("coinLoot", e.coinLoot);
    f.Points("enemyWaypoints", e.enemyWaypoints);
}

void ParseLevel(Fields& f, LevelParameters& l) {
    f.Int("levelNumber", l.levelNumber);
    f.String("levelName", l.levelName, true);
    f.Bool("isBossLevel", l.isBossLevel);
    f.Int("coinsReward", l.coinsReward);
    f.Int("gemsReward", l.gemsReward);
    f.Int("xpReward", l.xpReward);
    f.Bool("isLargeCoinsReward", l.isLargeCoinsReward);
    f.Bool("isLargeGemsReward", l.isLargeGemsReward);
    f.Bool("isFirstLevel", l.isFirstLevel);
    f.Bool("isLastLevel", l.isLastLevel);
    f.String("gridPrefab", l.gridPrefab.id, true);
    f.String("backgroundPrefab", l.backgroundPrefab.id, true);
    f.Point("portalPosition", l.portalPosition);
    f.Point("playerPosition", l.playerPosition);
    f.List("enemyParameters", l.enemyParameters, ParseEnemy);
    f.Points("deathWithSpikesRespawnLocations", l.deathWithSpikesRespawnLocations);
    f.List("healBoxes", l.healBoxes, ParseHealBox);
    f.List("helpNotes", l.helpNotes, ParseHelpNote);
}

void ParseLevels(Fields& f, LevelsCollection& c) {
    f.String("worldName", c.worldName, true);
    f.List("levelParameters", c.levelParameters, ParseLevel);
    // The checks below compare list positions with values, which means something only when the
    // whole list was read.
    if (!f.Ok()) return;
    const size_t count = c.levelParameters.size();
    if (count == 0) return f.Fail("has no levels");
    for (size_t i = 0; i < count && f.Ok(); ++i) {
        const LevelParameters& l = c.levelParameters[i];
        // Builds the same path that List gave the element, so errors from both stages name a level
        // alike.
        std::string at = f.Record() + ".levelParameters[" + std::to_string(i) + "]";
        // Several screens compute the level number as level id + 1.
        if (l.levelNumber != static_cast<int>(i) + 1)
            f.FailAt(at, "levelNumber is " + std::to_string(l.levelNumber) + ", must be " +
                             std::to_string(i + 1) + " (list index + 1)");
        else if (l.isFirstLevel != (i == 0))
            f.FailAt(at, "isFirstLevel must be true on the first level only");
        else if (l.isLastLevel != (i + 1 == count))
            f.FailAt(at, "isLastLevel must be true on the last level only");
    }
}

void ParsePlanet(Fields& f, PlanetParameters& p) {
    f.String("name", p.name, true);
    f.String("image", p.image.path);
    f.Int("requiredLevel", p.requiredLevel);
    f.Int("coinsPrice", p.coinsPrice);
    f.Bool("isLastPlanet", p.isLastPlanet);
    f.String("nextPlanetImage", p.nextPlanetImage.path);
    f.String("nextPlanetName", p.nextPlanetName);
    // Reads the whole level list before the name comparison below, so a fault inside a level is
    // reported ahead of a name mismatch.
    f.Object("levelsCollection", p.levelsCollection, ParseLevels);
    // The name keys the per-planet counters; a different worldName would split them.
    if (f.Ok() && p.levelsCollection.worldName != p.name)
        f.Fail("levelsCollection.worldName \"" + p.levelsCollection.worldName +
               "\" differs from name \"" + p.name + "\"");
}

void ParsePlanets(Fields& root, PlanetsCollection& c) {
    // Passing "planets" as the root makes element paths match the ones built by hand below.
    root.List("PlanetParameters", c.PlanetParameters, ParsePlanet, "planets");
    if (!root.Ok()) return;
    const auto& list = c.PlanetParameters;
    if (list.empty()) return root.Fail("has no planets");
    if (list.front().name != "Green Planet")
        return root.FailAt("planets[0]", "the first planet must be \"Green Planet\"");
    std::set<std::string> names;
    for (size_t i = 0; i < list.size() && root.Ok(); ++i) {
        std::string at = "planets[" + std::to_string(i) + "]";
        // insert returns false in second for a name already present, so the later of two equal
        // names is the one reported. A lone planet must have isLastPlanet true, as 0 + 1 equals
        // the list size.
        if (!names.insert(list[i].name).second)
            root.FailAt(at, "duplicate planet name \"" + list[i].name + "\"");
        else if (list[i].isLastPlanet != (i + 1 == list.size()))
            root.FailAt(at, "isLastPlanet must be true on the last planet only");
    }
    // The set is complete only if the loop ran to its end, so the check waits for Ok().
    if (root.Ok() && !names.count("Frozen Planet"))
        root.Fail("required planet \"Frozen Planet\" is missing");
}

void ParseWeapon(Fields& f, WeaponParameters& w) {
    f.String("name", w.name, true);
    f.String("spriteCollectionName", w.spriteCollectionName);
    f.Int("damage", w.damage);
    f.Int("accuracy", w.accuracy);
    f.Int("fireRate", w.fireRate);
    f.Int("bulletSpeed", w.bulletSpeed);
    f.String("icon", w.icon.path);
    f.Bool("isPurchasedWithGems", w.isPurchasedWithGems);
    f.Int("priceCoins", w.priceCoins);
    f.Int("priceGems", w.priceGems);
    f.Int("unlockLevel", w.unlockLevel);
    f.Int("upgradePriceCoins", w.upgradePriceCoins);
    f.Int("upgradePriceGems", w.upgradePriceGems);
    f.Bool("isUpgradedWithGems", w.isUpgradedWithGems);
    f.Float("upgradeMultiplier", w.upgradeMultiplier);
    f.String("description", w.description);
    // Empty: the hero's firearm falls back to its default bullet.
    f.String("projectilePrefab", w.projectilePrefab.id);
    if (!f.Ok()) return;
    // Only the upper bound needs a test, because Int has already refused negative values. Float
    // has no such limit, which is why upgradeMultiplier is tested for a sign.
    if (w.accuracy > 100)
        f.Fail("field \"accuracy\" must be a percentage 0-100");
    else if (w.upgradeMultiplier < 0)
        f.Fail("field \"upgradeMultiplier\" must not be negative");
}

void ParseWeapons(Fields& root, WeaponsCollection& c) {
    root.String("spriteCollection", c.spriteCollection.name, true);
    root.String("firearmcollection", c.firearmcollection.name, true);
    root.String("iconCollection", c.iconCollection.name, true);
    root.List("weaponParameters", c.weaponParameters, ParseWeapon, "weapons");
    // Weapon names must be unique across the file. The set built here also serves the check for
    // required weapons below.
    std::set<std::string> names;
    for (size_t i = 0; i < c.weaponParameters.size() && root.Ok(); ++i) {
        if (!names.insert(c.weaponParameters[i].name).second)
            root.FailAt("weapons[" + std::to_string(i) + "]",
                        "duplicate weapon name \"" + c.weaponParameters[i].name + "\"");
    }
    // Owned and equipped from the start, and the weapon that opens the weapons tutorial.
    for (const char* required : {"PR-9000", "LR-100"}) {
        // An empty weapon list is not refused on its own, but it fails here with PR-9000 reported
        // as missing.
        if (root.Ok() && !names.count(required))
            root.Fail("required weapon \"" + std::string(required) + "\" is missing");
    }
}

// The order must match ItemType's numbers, since the array is used both ways: ParseLooksItem casts
// an index to the type, and ParseLooks indexes it by type for its messages.
constexpr const char* kItemTypeNames[] = {"helmet", "armor", "head", "hair", "eye"};

void ParseLooksItem(Fields& f, LooksItemParameters& item) {
    f.String("verboseName", item.verboseName, true);
    std::string type;
    f.String("type", type);
    if (f.Ok()) {
        // Stays -1 when no name matches. For example, "hair" ends with index 3, which becomes the
        // item type.
        int index = -1;
        for (int i = 0; i < 5; ++i) {
            if (type == kItemTypeNames[i]) index = i;
        }
        if (index < 0)
            f.Fail(
                "field \"type\" must be one of \"helmet\", \"armor\", \"head\", \"hair\", \"eye\"");
        else
            item.type = static_cast<LooksItemParameters::ItemType>(index);
    }
    f.String("icon", item.icon.path);
    f.Int("priceCoins", item.priceCoins);
    f.Int("priceGems", item.priceGems);
    f.Bool("isPurchased", item.isPurchased);
    f.Bool("isEquipped", item.isEquipped);
    f.Int("unlockLevel", item.unlockLevel);
    f.String("spriteGroupEntry", item.spriteGroupEntry.name, true);
}

void ParseLooks(Fields& root, LooksCollection& c) {
    root.List("LooksItems", c.LooksItems, ParseLooksItem, "looks");
    // Keyed by name alone, so two items may not share a verboseName even if their types differ.
    // The type is kept for the required-item check below.
    std::map<std::string, LooksItemParameters::ItemType> types;
    for (size_t i = 0; i < c.LooksItems.size() && root.Ok(); ++i) {
        const auto& item = c.LooksItems[i];
        if (!types.emplace(item.verboseName, item.type).second)
            root.FailAt("looks[" + std::to_string(i) + "]",
                        "duplicate verboseName \"" + item.verboseName + "\"");
    }
    // The starting look, the default owned helmets and the three ready-made heroes.
    using T = LooksItemParameters;
    static const std::pair<const char*, T::ItemType> kRequired[] = {
        {"Headband", T::helmet},   {"None", T::helmet},       {"AdventurerCap", T::helmet},
        {"UberSoldier", T::armor}, {"Medic", T::armor},       {"Adventurer", T::armor},
        {"HeadScar", T::head},     {"Head", T::head},         {"THead", T::head},
        {"CoolBoy", T::hair},      {"ArielStyle 1", T::hair}, {"Mohawk", T::hair},
        {"Male", T::eye},          {"Female", T::eye}};
    // A required item must exist under its exact name and have the listed type. "Head" entered as
    // a helmet is reported as having the wrong type, not as missing.
    for (const auto& [name, type] : kRequired) {
        if (!root.Ok()) return;
        auto it = types.find(name);
        std::string quoted = std::string("\"") + name + "\"";
        if (it == types.end())
            root.Fail("required item " + quoted + " (" + kItemTypeNames[type] + ") is missing");
        else if (it->second != type)
            root.Fail("item " + quoted + " must be of type \"" + kItemTypeNames[type] + "\"");
    }
}

void ParseConfig(Fields& f, Quorvex::Config::Config& c) {
    f.String("apiBaseUrl", c.apiBaseUrl, true);
    if (!f.Ok()) return;
    // Request paths are appended as "/ping", so the base carries a scheme and no trailing slash.
    const std::string& url = c.apiBaseUrl;
    // rfind with position 0 can match only at the start, so it works as a prefix test. The back()
    // call below needs a non-empty string, which the String read above has ensured.
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0)
        f.Fail("field \"apiBaseUrl\" must start with http:// or https://");
    else if (url.back() == '/')
        f.Fail("field \"apiBaseUrl\" must not end with a slash");
}

void ParseConfigs(Fields& root, GameRecords& r) {
    // Both configurations must be present and valid, whichever one is used later.
    root.Object("prodConfig", r.prodConfig, ParseConfig);
    root.Object("devConfig", r.devConfig, ParseConfig);
}

// The enums' names in number order: ShootingType, MovementType, MovementAnimation.
constexpr const char* kAttackTypeNames[] = {
    "SimpleHorizontalShots", "ShootAtPlayer",   "ShootHalfArc",       "TripleHorizontalShot",
    "DoubleAnimationAttack", "MultipleAttacks", "AimAndShootAtPlayer"};
// Index of "DoubleAnimationAttack" in kAttackTypeNames. Reordering that list means changing this
// number as well.
constexpr int kLungeAttack = 4;
constexpr const char* kMovementTypeNames[] = {"DefaultMovementBetweenWaypoints",
                                              "MoveTowardsPlayer", "MoveOrJumpBetweenWaypoints"};
constexpr const char* kMovementAnimationNames[] = {"RunAnimation", "WalkAnimation"};

void ParseAlienAttack(Fields& f, AlienAttackParameters& a) {
    f.Choice("attackType", kAttackTypeNames, a.attackType);
    // Read without the non-empty rule, because whether it may be empty depends on attackType. That
    // is decided below, once both are known.
    f.String("attackProjectile", a.attackProjectile.id);
    f.Float("projectileSpeed", a.projectileSpeed);
    f.Int("halfArcProjectilesNum", a.halfArcProjectilesNum);
    f.String("headRenderer", a.headRenderer, true);
    // Also protects the lookup in the message below, since attackType is a valid index into
    // kAttackTypeNames only after Choice has succeeded.
    if (!f.Ok()) return;
    // Every kind but the lunge creates its projectile at the muzzle.
    if (a.attackType != kLungeAttack && a.attackProjectile.Empty())
        f.Fail("field \"attackProjectile\" must name a projectile for \"" +
               std::string(kAttackTypeNames[a.attackType]) + "\"");
    else if (a.projectileSpeed < 0)
        f.Fail("field \"projectileSpeed\" must not be negative");
}

void ParseAlienKind(Fields& f, AlienKindParameters& k) {
    f.String("enemyPrefab", k.enemyPrefab.id, true);
    f.Float("speed", k.speed);
    f.Float("waitSecondsBetweenShots", k.waitSecondsBetweenShots);
    f.Choice("movementType", kMovementTypeNames, k.movementType);
    f.Choice("movementAnimation", kMovementAnimationNames, k.movementAnimation);
    f.Float("aimSpeed", k.aimSpeed);
    f.Float("timeFromLowToHighJump", k.timeFromLowToHighJump);
    f.List("enemyAttacks", k.enemyAttacks, ParseAlienAttack);
    // The limits below apply to values that were really read. For speed and the wait between shots
    // 0 is allowed, but the jump time must be above it.
    if (!f.Ok()) return;
    // The attack choice picks from the list; an empty one would leave the alien harmless.
    if (k.enemyAttacks.empty())
        f.Fail("field \"enemyAttacks\" must list at least one attack");
    else if (k.speed < 0 || k.waitSecondsBetweenShots < 0)
        f.Fail("speed and waitSecondsBetweenShots must not be negative");
    else if (k.timeFromLowToHighJump <= 0)
        f.Fail("field \"timeFromLowToHighJump\" must be above 0");
}

void ParseAlienKinds(Fields& root, AlienKindsCollection& c) {
    root.List("alienKinds", c.alienKinds, ParseAlienKind, "alienKinds");
    // One prefab may have only one kind. The second entry with the same enemyPrefab is reported by
    // its index.
    std::set<std::string> ids;
    for (size_t i = 0; i < c.alienKinds.size() && root.Ok(); ++i) {
        if (!ids.insert(c.alienKinds[i].enemyPrefab.id).second)
            root.FailAt("alienKinds[" + std::to_string(i) + "]",
                        "duplicate enemyPrefab \"" + c.alienKinds[i].enemyPrefab.id + "\"");
    }
}

std::string BaseName(const std::string& path) {
    // A path without a slash is returned whole, and "data/looks.json" gives "looks.json". Only the
    // forward slash counts as a separator.
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

std::string RecordsLoader::LoadFromJson(const std::string& fileName, const json& json,
                                        GameRecords& records) {
    const std::string base = BaseName(fileName);
    // Cuts at the first dot, so planets.json gives the record name "planets" for problems found at
    // the top level.
    std::string root = base.substr(0, base.find('.'));
    Problem problem;
    Fields fields(json, root, problem);
    // A document that is not an object has already failed in the constructor and goes straight to
    // the error line below.
    if (fields.Ok()) {
        if (base == kPlanetsFile)
            ParsePlanets(fields, records.planets);
        else if (base == kWeaponsFile)
            ParseWeapons(fields, records.weapons);
        else if (base == kLooksFile)
            ParseLooks(fields, records.looks);
        else if (base == kConfigFile)
            ParseConfigs(fields, records);
        else if (base == kAlienKindsFile)
            ParseAlienKinds(fields, records.alienKinds);
        else
            return fileName +
                   ": not a records file (expected planets.json, weapons.json, looks.json, "
                   "config.json or alien_kinds.json)";
        // Catches unknown keys at the top level. Nested records have been finished by List and
        // Object by now.
        fields.Finish();
    }
    if (!problem.Set()) return "";
    // Gives lines such as data/weapons.json: weapons[2]: missing field "damage".
    return fileName + ": " + problem.record + ": " + problem.text;
}

RecordsResult RecordsLoader::Load(const std::string& dataDir) {
    RecordsResult result;
    // This order decides which file's problem is reported when several are broken, because loading
    // stops at the first one.
    for (const char* name :
         {kConfigFile, kPlanetsFile, kWeaponsFile, kLooksFile, kAlienKindsFile}) {
        const std::string path = dataDir + "/" + name;
        std::string text;
        if (!DataFile::Read(path, text)) {
            result.error = path + ": cannot be read";
            return result;
        }
        // Parse without exceptions first; only a broken file pays for the located message.
        json parsed = json::parse(text, nullptr, false);
        // With exceptions turned off, parse marks broken input as a discarded value instead of
        // throwing.
        if (parsed.is_discarded()) {
            std::string where = "not valid JSON";
            try {
                // Parsed again only to make the library throw, as the exception carries the
                // position of the fault. The value itself is not used.
                [[maybe_unused]] json again = json::parse(text);
            } catch (const json::parse_error& e) {
                std::string what = e.what();
                // Drops the library's prefix before "parse error". If that phrase is not found,
                // the full message is kept.
                size_t at = what.find("parse error");
                where =
                    "not valid JSON (" + (at == std::string::npos ? what : what.substr(at)) + ")";
            }
            result.error = path + ": " + where;
            // The error is promised to be one line, so line breaks from the parser's message
            // become spaces.
            std::replace(result.error.begin(), result.error.end(), '\n', ' ');
            return result;
        }
        // Fills one part of the shared records. After a failure the parts already read stay in the
        // result, so callers must look at ok before using them.
        result.error = LoadFromJson(path, parsed, result.records);
        if (!result.error.empty()) return result;
    }
    // Reached only when all five files have passed, so ok being true means that error is empty.
    result.ok = true;
    return result;
}
