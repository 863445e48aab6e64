#pragma once
#include <string>
#include <vector>

#include "platform/engine/Vec2.h"

// Authored records, loaded from data/*.json at start (see RecordsLoader). Plain data with
// public fields in authored order. Template objects, sprites and kit entries are stored as
// names that content/ resolves (a prefab id, a sprite path, a kit entry name).

/// Names an authored template object; resolved through PrefabLibrary.
struct PrefabRef {
    std::string id;
    bool Empty() const { return id.empty(); }
    bool operator==(const PrefabRef&) const = default;
};

/// Names an authored image (a path under data/sprites).
struct SpriteRef {
    std::string path;
    bool Empty() const { return path.empty(); }
    bool operator==(const SpriteRef&) const = default;
};

/// Names an entry of the character kit (a sprite group, firearm description or collection).
struct KitEntryRef {
    std::string name;
    bool operator==(const KitEntryRef&) const = default;
};

namespace Quorvex::Config {
/// The backend configuration.
struct Config {
    /// Scheme and host of the backend, no trailing slash.
    std::string apiBaseUrl;
};
}  // namespace Quorvex::Config

struct HealBox {
    Vec2 location;
    int maxHealthIncrease = 0;
};

struct HelpNote {
    float startPositionX = 0.0f;
    float endPositionX = 0.0f;
    std::string noteText;
    /// Run-time: shown already in this attempt.
    bool hasShownNote = false;
    bool isQiwiNote = false;
};

struct EnemyParameters {
    PrefabRef enemyPrefab;
    Vec2 transformPosition;
    Vec2 wayPoint1Position;
    Vec2 wayPoint2Position;
    int enemyHealth = 0;
    int enemyDamage = 0;
    int coinLoot = 0;
    std::vector<Vec2> enemyWaypoints;
};

struct LevelParameters {
    int levelNumber = 0;
    std::string levelName;
    bool isBossLevel = false;
    int coinsReward = 0;
    int gemsReward = 0;
    int xpReward = 0;
    bool isLargeCoinsReward = false;
    bool isLargeGemsReward = false;
    bool isFirstLevel = false;
    bool isLastLevel = false;
    /// The level's terrain: a Tiled map under data/levels.
    PrefabRef gridPrefab;
    PrefabRef backgroundPrefab;
    Vec2 portalPosition;
    Vec2 playerPosition;
    std::vector<EnemyParameters> enemyParameters;
    std::vector<Vec2> deathWithSpikesRespawnLocations;
    std::vector<HealBox> healBoxes;
    std::vector<HelpNote> helpNotes;
};

struct LevelsCollection {
    std::string worldName;
    std::vector<LevelParameters> levelParameters;
};

struct PlanetParameters {
    std::string name;
    SpriteRef image;
    int requiredLevel = 0;
    int coinsPrice = 0;
    bool isLastPlanet = false;
    SpriteRef nextPlanetImage;
    std::string nextPlanetName;
    LevelsCollection levelsCollection;
};

struct PlanetsCollection {
    std::vector<::PlanetParameters> PlanetParameters;
};

struct WeaponParameters {
    std::string name;
    std::string spriteCollectionName;
    int damage = 0;
    int accuracy = 0;
    int fireRate = 0;
    int bulletSpeed = 0;
    SpriteRef icon;
    bool isPurchasedWithGems = false;
    int priceCoins = 0;
    int priceGems = 0;
    int unlockLevel = 0;
    int upgradePriceCoins = 0;
    int upgradePriceGems = 0;
    bool isUpgradedWithGems = false;
    float upgradeMultiplier = 0.0f;
    std::string description;
    PrefabRef projectilePrefab;
};

struct WeaponsCollection {
    KitEntryRef spriteCollection;
    KitEntryRef firearmcollection;
    KitEntryRef iconCollection;
    std::vector<WeaponParameters> weaponParameters;
};

struct LooksItemParameters {
    enum ItemType : int { helmet = 0, armor = 1, head = 2, hair = 3, eye = 4 };

    std::string verboseName;
    ItemType type = helmet;
    SpriteRef icon;
    int priceCoins = 0;
    int priceGems = 0;
    bool isPurchased = false;
    bool isEquipped = false;
    int unlockLevel = 0;
    KitEntryRef spriteGroupEntry;
};

struct LooksCollection {
    std::vector<LooksItemParameters> LooksItems;
};

// Declared beside the others; no game logic reads them.
struct LevelChunkEnemy {
    std::string enemyType;
    Vec2 transformPosition;
    Vec2 wayPoint1Position;
    Vec2 wayPoint2Position;
};

struct LevelChunk {
    bool hasPlayerSpawnLocation = false;
    Vec2 playerSpawnLocation;
    bool hasPortal = false;
    Vec2 portalPosition;
    PrefabRef gridPrefab;
    std::vector<LevelChunkEnemy> enemies;
    std::vector<Vec2> deathWithSpikesRespawnLocations;
    std::vector<Vec2> healBoxLocations;
    std::vector<HealBox> healBoxes;
    std::vector<HelpNote> helpNotes;
};

struct LevelChunkEnemyType {
    std::string enemyType;
    PrefabRef enemyPrefab;
    int health = 0;
    int damage = 0;
    int coinLoot = 0;
};

/// One attack of an alien kind, copied into an EnemyAttack of every alien of the kind.
struct AlienAttackParameters {
    /// The attack kind, the number of its ShootingType (0-6).
    int attackType = 0;
    /// An enemy projectile template ("projectiles/<name>"); empty for the lunge, which fires
    /// none.
    PrefabRef attackProjectile;
    float projectileSpeed = 0.0f;
    int halfArcProjectilesNum = 0;
    /// The drawn part of the kind whose centre is the muzzle point.
    std::string headRenderer;
};

/// The tuning of one alien kind: how it moves and attacks. Health, contact damage and coins
/// come from each level entry instead.
struct AlienKindParameters {
    /// The kind's template, as the level entries name it ("enemies/patroller").
    PrefabRef enemyPrefab;
    float speed = 0.0f;
    float waitSecondsBetweenShots = 0.0f;
    /// The MovementType number (0-2).
    int movementType = 0;
    /// The MovementAnimation number (0 run, 1 walk).
    int movementAnimation = 0;
    float aimSpeed = 0.0f;
    float timeFromLowToHighJump = 0.0f;
    std::vector<AlienAttackParameters> enemyAttacks;
};

struct AlienKindsCollection {
    std::vector<AlienKindParameters> alienKinds;
    /// The record of a template id, or nullptr.
    const AlienKindParameters* Find(const std::string& enemyPrefab) const {
        for (const AlienKindParameters& k : alienKinds)
            if (k.enemyPrefab.id == enemyPrefab) return &k;
        return nullptr;
    }
};

/// Every authored record the game loads at start.
struct GameRecords {
    Quorvex::Config::Config prodConfig;
    Quorvex::Config::Config devConfig;
    PlanetsCollection planets;
    WeaponsCollection weapons;
    LooksCollection looks;
    AlienKindsCollection alienKinds;
};
