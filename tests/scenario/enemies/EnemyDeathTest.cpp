/*
 * Follows an enemy from its killing hit to its removal: the state change and the death effect come
 * at once, the coin after half a second, and the object goes after 0.75 s. The tests call Damage
 * directly and then count frames of 0.02 s to land on either side of those moments. Others check
 * that a dead enemy ignores further hits, that an attack is cut short, that contact still hurts,
 * and that the effects library knows the numbers it is asked for.
 */
#include <cmath>

#include "actors/Coin.h"
#include "actors/ParticleEffectsLibrary.h"
#include "actors/enemies/projectiles/BaseProjectile.h"
#include "actors/firearm/SpriteParticles.h"
#include "content/enemies/EnemyProjectiles.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Slider.h"
#include "support/EnemyWorld.h"

namespace {

using EnemyDeathTest = EnemyWorld;

// Looks at root objects only and skips those already destroyed, which may still be listed; nullptr
// when there is no coin.
Object* FindCoin() {
    for (Object* o : SceneManager::ActiveScene()->RootObjects())
        if (o->name == "Coin" && !o->IsDestroyed()) return o;
    return nullptr;
}

TEST_F(EnemyDeathTest, CoinAppearsHalfASecondAfterTheKillingHitOneUnitAbove) {
    EnemyController* e =
        Spawn("enemies/patroller", {6.0f, 0.0f}, {6.0f, 0.0f}, {6.0f, 0.0f}, 30, 10, 25);
    // Keeps the enemy from shooting during the test.
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    int died = 0;
    Subscription s = EnemyController::EnemyDied.Subscribe([&] { ++died; });
    Frames(3);
    Transform& t = e->GetTransform();
    // Turns false once the object is destroyed, which is how the removal is noticed below.
    Ref<Object> enemy(&e->GetObject());

    e->Damage(10, PlayerDamageType::ProjectileDamage, t);
    EXPECT_FLOAT_EQ(e->healthBarSlider->Value(), 20.0f / 30.0f);
    EXPECT_EQ(died, 0);
    // 30 - 10 - 20 leaves exactly 0, and that already counts as dead.
    e->Damage(20, PlayerDamageType::ProjectileDamage, t);
    EXPECT_EQ(died, 1);
    EXPECT_TRUE(e->enemyState.isDead);
    EXPECT_FALSE(e->enemyState.healthBar->ActiveSelf());
    EXPECT_EQ(e->_animator->GetInteger("State"), int(MonsterState::Death));
    EXPECT_TRUE(e->_animator->GetBool("Action"));
    const Vec2 at = t.Position();

    // Within a frame of half a second.
    Frames(FramesFor(0.5) - 1);
    // Half a second is 25 frames: after 24 there is no coin yet, after 26 there must be one.
    EXPECT_EQ(FindCoin(), nullptr);
    Frames(2);
    Object* coin = FindCoin();
    ASSERT_NE(coin, nullptr);
    EXPECT_NEAR(coin->transform.Position().x, at.x, 1e-4f);
    EXPECT_NEAR(coin->transform.Position().y, at.y + 1.0f, 1e-4f);
    Coin* c = coin->FindChild("container/Coin_Image")->GetComponent<Coin>();
    EXPECT_EQ(c->coinValue, 25);

    // The checks above ran one frame past the half second, so this wait is shortened to stop just
    // before 0.75 s; the two frames after it cross that point.
    Frames(FramesFor(0.25) - 3);
    EXPECT_TRUE(enemy);
    Frames(2);
    EXPECT_FALSE(enemy);  // removed 0.75 s after the hit
}

TEST_F(EnemyDeathTest, AKillBurstsIntoTheDeathEffectTwoUnitsAboveTheFeet) {
    // The library has to be in the scene before the kill, since the burst comes from it.
    Object::Instantiate(ParticleEffectsPrefab());
    EnemyController* e =
        Spawn("enemies/chaser", {4.0f, 0.0f}, {4.0f, 0.0f}, {4.0f, 0.0f}, 20, 10, 7);
    e->enemyConfig.waitSecondsBetweenShots = 1e9f;
    Frames(2);
    EXPECT_TRUE(Named("DeathBurst").empty());
    const Vec2 feet = e->GetTransform().Position();
    e->Damage(20, PlayerDamageType::ProjectileDamage, e->GetTransform());
    // No frame has run since the hit, so the burst is made inside Damage itself.
    std::vector<Object*> bursts = Named("DeathBurst");
    ASSERT_EQ(bursts.size(), 1u);
    Ref<Object> burst(bursts.front());
    EXPECT_NEAR(burst->transform.Position().x, feet.x, 1e-4f);
    EXPECT_NEAR(burst->transform.Position().y, feet.y + 2.0f, 1e-4f);
    Frames(2);
    // Shards and smoke fly out of it, then it is gone within a second.
    int particles = 0;
    for (SpriteParticles* p : burst->GetComponentsInChildren<SpriteParticles>())
        particles += p->ParticleCount();
    EXPECT_GE(particles, 10);
    Seconds(1.0);
    EXPECT_FALSE(burst);
}

TEST_F(EnemyDeathTest, EveryEffectNumberTheGameAsksForIsInTheLibrary) {
    auto* library =
        Object::Instantiate(ParticleEffectsPrefab())->GetComponent<ParticleEffectsLibrary>();
    // Two sources are joined: the numbers listed in code and those carried by the enemy
    // projectiles.
    std::vector<int> asked = ParticleEffectIds::All();
    for (const std::string& id : EnemyProjectiles::Ids()) {
        Object* shot = Object::Instantiate(EnemyProjectiles::ById(id));
        const int effect =
            shot->GetComponent<Game::Projectiles::BaseProjectile>()->explosionAnimationId;
        // Projectiles without an explosion are left out, as the library is expected not to hold
        // that number.
        if (effect != ParticleEffectIds::kNone) asked.push_back(effect);
        Object::Destroy(shot);
    }
    // Without this an empty list would let the loop below pass with nothing checked.
    EXPECT_GE(asked.size(), 3u);
    for (int effect : asked) {
        SCOPED_TRACE(effect);
        EXPECT_TRUE(library->Has(effect));
        Object* spawned = library->SpawnParticleEffect(effect, {1.0f, 2.0f});
        ASSERT_NE(spawned, nullptr);
        // Fails only if the effect has neither a sprite nor an emitter, so that nothing could be
        // drawn.
        EXPECT_FALSE(spawned->GetComponentsInChildren<SpriteRenderer>().empty() &&
                     spawned->GetComponentsInChildren<SpriteParticles>().empty());
    }
    EXPECT_FALSE(library->Has(ParticleEffectIds::kNone));
    // A number the library does not hold gives nullptr rather than some other effect.
    EXPECT_EQ(library->SpawnParticleEffect(54, {}), nullptr);
}

TEST_F(EnemyDeathTest, HitsOnADeadEnemyChangeNothing) {
    EnemyController* e =
        Spawn("enemies/chaser", {5.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 0.0f}, 20, 10, 7);
    int died = 0;
    Subscription s = EnemyController::EnemyDied.Subscribe([&] { ++died; });
    Frames(2);
    e->Damage(25, PlayerDamageType::ProjectileDamage, e->GetTransform());
    // The values left by the killing hit are kept for comparison, so the test does not depend on
    // how 20 - 25 is stored.
    const int health = e->enemyState.health;
    const float bar = e->healthBarSlider->Value();
    Frames(10);
    e->Damage(25, PlayerDamageType::ProjectileDamage, e->GetTransform());
    e->Damage(1, PlayerDamageType::EnemyDamage, e->GetTransform());
    EXPECT_EQ(e->enemyState.health, health);
    EXPECT_FLOAT_EQ(e->healthBarSlider->Value(), bar);
    EXPECT_EQ(died, 1);
    // The late hits came 0.2 s after the kill, so a coin wrongly dropped by them would be due at
    // 0.7 s; this wait ends at 0.8 s.
    Seconds(0.6);
    int coins = 0;
    for (Object* o : SceneManager::ActiveScene()->RootObjects())
        coins += o->name == "Coin" && !o->IsDestroyed();
    EXPECT_EQ(coins, 1);
}

TEST_F(EnemyDeathTest, DyingMidAttackStopsTheAttackAtOnce) {
    EnemyController* e = Spawn("enemies/shooter", {5.0f, 0.0f}, {5.0f, 0.0f}, {5.0f, 0.0f}, 50);
    e->enemyConfig.waitSecondsBetweenShots = 0.1f;
    auto& attacks = e->enemyConfig.enemyAttacks;
    // The element is copied into the new list before the old contents are replaced.
    attacks = {attacks[1]};  // the triple burst only
    ASSERT_EQ(e->enemyConfig.enemyAttacks[0].attackType,
              Game::Models::ShootingType::TripleHorizontalShot);
    // Stops after the first of three shots, so two are still due when the enemy dies.
    ASSERT_TRUE(RunUntil([&] { return Named("Simple horizontal shot projectile").size() == 1; }));
    e->Damage(100, PlayerDamageType::ProjectileDamage, e->GetTransform());
    Seconds(0.7);
    EXPECT_EQ(Named("Simple horizontal shot projectile").size(), 1u);
}

TEST_F(EnemyDeathTest, ContactHurtsTheHeroAlsoWhileTheEnemyIsDying) {
    Player* hero = SpawnHero(0.0f);
    EnemyController* e = SpawnStill("enemies/patroller", {6.0f, 0.0f});
    e->enemyConfig.enemyDamage = 17;
    Frames(30);  // the hero lands
    // Read after the landing, so only the contact can account for the difference.
    const int before = hero->health;
    e->Damage(1000, PlayerDamageType::ProjectileDamage, e->GetTransform());
    // Walk the enemy into the hero: its trigger meets the hero's body.
    e->GetTransform().SetPosition({hero->GetTransform().Position().x + 0.5f, 0.0f});
    // Three frames are well inside the 0.75 s before the dead enemy is removed.
    Frames(3);
    // Exactly one hit: touching over several frames must not take 17 more than once.
    EXPECT_EQ(hero->health, before - 17);
    EXPECT_TRUE(hero->isHit);
}

}  // namespace
