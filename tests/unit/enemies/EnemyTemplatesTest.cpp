/*
 * Builds every enemy template listed by EnemyPrefabIds and checks the parts that other code looks
 * up by tag, layer, child name or component type. For each id it instantiates the enemy, then its
 * attack projectiles, and then checks the animation data of whichever animator type the controller
 * names. Each enemy and shot is destroyed again before the next one is made.
 */
#include "actors/enemies/projectiles/BaseProjectile.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Slider.h"
#include "support/EnemyWorld.h"

namespace {

using EnemyTemplatesTest = EnemyWorld;

TEST_F(EnemyTemplatesTest, EveryTemplateCarriesWhatTheGameLooksFor) {
    // Without this check an empty id list would let the loop pass with nothing tested.
    ASSERT_GE(EnemyPrefabIds().size(), 5u);
    for (const std::string& id : EnemyPrefabIds()) {
        // Adds the template id to any failure message inside the loop, since the same checks run
        // for all of them.
        SCOPED_TRACE(id);
        Object* o = Object::Instantiate(EnemyPrefab(id));
        EXPECT_EQ(o->tag, "Enemy");
        EXPECT_EQ(o->layer, Layers::NameToLayer("Enemy"));
        auto* c = o->GetComponent<EnemyController>();
        ASSERT_NE(c, nullptr);
        auto* trigger = o->GetComponent<BoxCollider2D>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->IsTrigger());
        Object* body = o->FindChild("Body");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->GetComponent<SpriteRenderer>(), nullptr);
        Object* bar = o->FindChild("HealthBar");
        ASSERT_NE(bar, nullptr);
        ASSERT_GT(bar->transform.ChildCount(), 0);
        EXPECT_NE(bar->transform.GetChild(0)->FindChild("Slider_Green")->GetComponent<Slider>(),
                  nullptr);
        EXPECT_TRUE(static_cast<bool>(c->enemyConfig.coinPrefab));
        ASSERT_FALSE(c->enemyConfig.enemyAttacks.empty());
        for (const auto& a : c->enemyConfig.enemyAttacks) {
            EXPECT_TRUE(a.headRenderer);
            const bool lunge = a.attackType == Game::Models::ShootingType::DoubleAnimationAttack;
            // Checks both directions at once: a DoubleAnimationAttack must have no projectile, and
            // any other attack type must have one.
            EXPECT_EQ(static_cast<bool>(a.attackProjectile), !lunge);
            // A lunge has no projectile to instantiate, so the checks on the shot do not apply to
            // it.
            if (lunge) continue;
            Object* shot = Object::Instantiate(a.attackProjectile);
            EXPECT_EQ(shot->tag, "EnemyProjectile");
            EXPECT_NE(shot->GetComponent<Game::Projectiles::BaseProjectile>(), nullptr);
            EXPECT_TRUE(shot->GetComponent<Rigidbody2D>()->FastTrigger());
            EXPECT_EQ(shot->GetComponent<Rigidbody2D>()->GravityScale(), 0.0f);
            Object::Destroy(shot);
        }
        // The animator type decides which component must be present. A skeletal enemy needs the
        // named bones and clips, while the other kind needs an Animator with a state for each
        // listed MonsterState, keyed by its integer value, and an "Attack" trigger.
        if (c->animatorType == EnemyController::AnimatorType::Skeletal) {
            auto* s = o->GetComponent<SkeletonAnimation>();
            ASSERT_NE(s, nullptr);
            EXPECT_NE(s->skeleton.FindBone("Head"), nullptr);
            EXPECT_NE(s->skeleton.FindBone("HandGun"), nullptr);
            for (const char* name : {"Idle", "Walk", "Jump", "Die", "Shoot"})
                EXPECT_EQ(s->Animations().count(name), 1u) << name;
        } else {
            auto* a = o->GetComponent<Animator>();
            ASSERT_NE(a, nullptr);
            for (MonsterState st :
                 {MonsterState::Idle, MonsterState::Ready, MonsterState::Walk, MonsterState::Run,
                  MonsterState::Jump, MonsterState::Death, MonsterState::Shoot})
                EXPECT_EQ(a->States().count(int(st)), 1u) << int(st);
            EXPECT_EQ(a->TriggerAnimations().count("Attack"), 1u);
        }
        Object::Destroy(o);
    }
    // Destroy leaves the final removal to a frame, so one is run to finish off the enemies and
    // shots from the loop.
    Frames(1);
    // An unknown id yields a prefab that converts to false.
    EXPECT_FALSE(static_cast<bool>(EnemyPrefab("enemies/none")));
}

}  // namespace
