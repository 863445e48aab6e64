// The alien templates take their tuning from the alien kind records.
#include "content/enemies/EnemyProjectiles.h"
#include "support/EnemyWorld.h"

namespace {

using AlienKindsTest = EnemyWorld;
using Game::Models::EnemyConfig;

// Compares a live enemy's config with a record field by field, and serves both the shipped
// templates and the edited ones. The record keeps its enums as plain ints, hence the casts.
void ExpectTunedBy(const EnemyController& c, const AlienKindParameters& kind) {
    const EnemyConfig& config = c.enemyConfig;
    EXPECT_EQ(config.speed, kind.speed);
    EXPECT_EQ(config.waitSecondsBetweenShots, kind.waitSecondsBetweenShots);
    EXPECT_EQ(int(config.movementType), kind.movementType);
    EXPECT_EQ(int(config.movementAnimation), kind.movementAnimation);
    EXPECT_EQ(config.aimSpeed, kind.aimSpeed);
    EXPECT_EQ(config.timeFromLowToHighJump, kind.timeFromLowToHighJump);
    // The sizes must match before the loop indexes both lists. A failed ASSERT returns from this
    // helper only, so the calling test carries on.
    ASSERT_EQ(config.enemyAttacks.size(), kind.enemyAttacks.size());
    for (size_t i = 0; i < kind.enemyAttacks.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& attack = config.enemyAttacks[i];
        const AlienAttackParameters& record = kind.enemyAttacks[i];
        EXPECT_EQ(int(attack.attackType), record.attackType);
        EXPECT_EQ(attack.projectileSpeed, record.projectileSpeed);
        EXPECT_EQ(attack.halfArcProjectilesNum, record.halfArcProjectilesNum);
        ASSERT_TRUE(attack.headRenderer);
        EXPECT_EQ(attack.headRenderer->GetObject().name, record.headRenderer);
        // A record without a projectile must leave the attack's prefab empty; otherwise the id is
        // looked up and the two prefabs are compared by name.
        if (record.attackProjectile.Empty()) {
            EXPECT_FALSE(static_cast<bool>(attack.attackProjectile));
        } else {
            ASSERT_TRUE(static_cast<bool>(attack.attackProjectile));
            EXPECT_EQ(attack.attackProjectile.name,
                      EnemyProjectiles::ById(record.attackProjectile.id).name);
        }
    }
}

TEST_F(AlienKindsTest, EveryTemplateIsTunedByItsRecordAndAnEditedRecordRetunesIt) {
    const AlienKindsCollection& kinds = AlienKindRecords();
    // Equal counts catch a template that was added without a record, which the loop over the
    // records would not visit.
    ASSERT_EQ(kinds.alienKinds.size(), EnemyPrefabIds().size());
    for (const AlienKindParameters& kind : kinds.alienKinds) {
        SCOPED_TRACE(kind.enemyPrefab.id);
        Object* shipped = Object::Instantiate(EnemyPrefab(kind.enemyPrefab.id));
        ExpectTunedBy(*shipped->GetComponent<EnemyController>(), kind);

        // Every number moved; the attacks reversed so their order is seen to follow the record.
        AlienKindParameters edited = kind;
        edited.speed += 1.5f;
        edited.waitSecondsBetweenShots += 0.7f;
        // Adding one modulo 3 keeps the type within 0..2 yet always changes it: 2 becomes 0. The
        // line below swaps 0 and 1 in the same way.
        edited.movementType = (kind.movementType + 1) % 3;
        edited.movementAnimation = 1 - kind.movementAnimation;
        edited.aimSpeed += 2.0f;
        edited.timeFromLowToHighJump += 0.3f;
        for (AlienAttackParameters& a : edited.enemyAttacks) a.projectileSpeed += 1.0f;
        // The copy is taken after the speeds were raised and then gets its own type, so the list
        // grows by one and its last entry can be told from the first. front() needs a kind with at
        // least one attack.
        edited.enemyAttacks.push_back(edited.enemyAttacks.front());
        edited.enemyAttacks.back().attackType = 5;
        // The look stays that of the shipped kind, so any change in the config comes from the
        // edited record.
        Object* retuned =
            Object::Instantiate(EnemyParts::AlienPrefab(*EnemyLook(kind.enemyPrefab.id), edited));
        ExpectTunedBy(*retuned->GetComponent<EnemyController>(), edited);
    }
}

TEST_F(AlienKindsTest, TheLevelEntryAloneGivesHealthDamageAndCoins) {
    const AlienKindParameters* kind = AlienKindRecords().Find("enemies/patroller");
    ASSERT_NE(kind, nullptr);
    EnemyController* e = Spawn("enemies/patroller", {0.0f, 0.0f}, {-2.0f, 0.0f}, {2.0f, 0.0f},
                               /*health*/ 33, /*damage*/ 7, /*coins*/ 2);
    EXPECT_EQ(e->enemyConfig.health, 33);
    // The running state must start from the same health as the config, which here comes from the
    // level entry.
    EXPECT_EQ(e->enemyState.health, 33);
    EXPECT_EQ(e->enemyConfig.enemyDamage, 7);
    EXPECT_EQ(e->enemyConfig.coinsDropped, 2);
    // The level's numbers must not disturb the tuning, which still has to equal the kind's record.
    ExpectTunedBy(*e, *kind);
}

}  // namespace
