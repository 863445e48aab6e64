/*
 * Puts the hero on a floor and drives it by scripted joystick input or direct calls to Jump and
 * Damage, then reads back velocity, health, character state, sounds and events. SetUp waits for
 * the landing, because jumps and the idle state depend on the ground. A check right after a direct
 * call sees its effect before another frame runs; the frame helpers let physics and timers move
 * on. Later steps in a test often build on the state left by earlier ones.
 */
#include <cmath>

#include "ActorScene.h"
#include "actors/HealItem.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"

class HeroTest : public ActorScene {
  protected:
    void SetUp() override {
        ActorScene::SetUp();
        MainCamera();
        Floor(-50.0f, 50.0f);
        Object::Instantiate(TouchControlsPrefab());
        hero = Hero();
        // A fatal failure here makes GoogleTest skip the test body, so no test starts with the
        // hero in the air.
        ASSERT_TRUE(Landed(hero));
    }
    int HurtSounds() const { return AudioOutput::Current().CountPlayed("hero_hurt"); }
    // The method hides the type of the same name inside this class, so the component lookup must
    // say ::Slider.
    float Slider() const {
        return hero->GetObject()
            .FindChild("HealthBar/Frame/Slider_Green")
            ->GetComponent<::Slider>()
            ->Value();
    }

    Player* hero = nullptr;
};

struct RunCase {
    float deflection;
    float expectedSpeed;
};

// The cases share one hero and run in order, so a zero case after a run also shows that the hero
// stops: -0.19 is tried while it still moves at 12.
TEST_F(HeroTest, JoystickDeflectionRunsAtFullSpeedOnlyFromTheDeadZoneOn) {
    for (RunCase c : {RunCase{0.19f, 0.0f}, RunCase{0.2f, 12.0f}, RunCase{-0.19f, 0.0f},
                      RunCase{-0.2f, -12.0f}, RunCase{1.0f, 12.0f}, RunCase{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.deflection);
        Input::SetScriptAxis(c.deflection);
        float x0 = hero->GetTransform().Position().x;
        Frames(30);  // half a second
        // At 12 units per second half a second covers 12 * 0.5 = 6 units, so 5.25 to 6.75 passes.
        float moved = hero->GetTransform().Position().x - x0;
        EXPECT_NEAR(hero->Body()->Velocity().x, c.expectedSpeed, 1e-4f);
        // Within three physics steps of the full half second's run.
        EXPECT_NEAR(moved, c.expectedSpeed * 0.5f, 0.75f);
        if (c.expectedSpeed != 0.0f) {
            EXPECT_EQ(hero->CurrentCharacterState(), CharacterState::Run);
            // Facing follows the run; the health bar is counter-scaled so it never mirrors.
            EXPECT_GT(hero->GetTransform().localScale.x * c.expectedSpeed, 0.0f);
            EXPECT_GT(hero->GetObject().FindChild("HealthBar")->transform.LossyScale().x, 0.0f);
        } else {
            EXPECT_EQ(hero->CurrentCharacterState(), CharacterState::Idle);
        }
    }
}

TEST_F(HeroTest, TwoJumpsFromTheGroundThenNoneUntilLanding) {
    hero->Jump();
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().y, 16.0f);
    Frames(3);  // within the 0.2 s guard the ground probe must not refill the jumps
    EXPECT_EQ(hero->AllowedJumps(), 1);
    float vy = hero->Body()->Velocity().y;
    ASSERT_GT(vy, 0.0f);
    hero->Jump();
    // A jump while rising adds to the speed left: 14 would become 30. Reaching the cap of 33 would
    // take 17 or more.
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().y, std::min(vy + 16.0f, 33.0f));
    EXPECT_EQ(hero->AllowedJumps(), 0);
    Frames(2);
    // No frame runs between this reading and the check, so gravity cannot blur the comparison.
    float before = hero->Body()->Velocity().y;
    hero->Jump();  // a third jump is refused
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().y, before);
    EXPECT_EQ(hero->CurrentCharacterState(), CharacterState::Jump);

    ASSERT_TRUE(Landed(hero));
    hero->Jump();
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().y, 16.0f);
}

TEST_F(HeroTest, AJumpWhileFallingStartsFromRestAndNeverPassesTheCap) {
    hero->Jump();
    ASSERT_TRUE(RunUntil([&] { return hero->Body()->Velocity().y < -3.0f; }));
    // Added to the fall, 16 would give less than 13; the expected 16 shows that the downward speed
    // is dropped first.
    hero->Jump();
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().y, 16.0f);

    ASSERT_TRUE(Landed(hero));
    hero->jumpSpeed = 20.0f;
    // Both jumps happen in one frame, so the full 20 of the first is still there for the second to
    // add to.
    hero->Jump();
    hero->Jump();  // 20 + 20 is capped
    EXPECT_FLOAT_EQ(hero->Body()->Velocity().y, 33.0f);
}

TEST_F(HeroTest, EnemyContactKnocksBackThenGivesImmunityButProjectilesStillHurt) {
    Object* enemy = Object::Create("Enemy");
    enemy->transform.localPosition = hero->GetTransform().Position() + Vec2{1.0f, 0.0f};
    const int full = hero->health;

    hero->Damage(10, Player::DamageType::EnemyDamage, enemy->transform);
    EXPECT_EQ(hero->health, full - 10);
    EXPECT_TRUE(hero->isHit);
    EXPECT_LT(hero->Body()->Velocity().x, -20.0f);  // pushed away from the enemy
    EXPECT_EQ(HurtSounds(), 1);
    // The cast makes this a float division; with integers the fraction would be cut to 0.
    EXPECT_FLOAT_EQ(Slider(), static_cast<float>(full - 10) / full);

    // During the knock-back: contact does nothing at all, a projectile hurts and sounds.
    hero->Damage(10, Player::DamageType::EnemyDamage, enemy->transform);
    EXPECT_EQ(hero->health, full - 10);
    EXPECT_EQ(HurtSounds(), 1);
    hero->Damage(5, Player::DamageType::ProjectileDamage, enemy->transform);
    EXPECT_EQ(hero->health, full - 15);
    EXPECT_EQ(HurtSounds(), 2);

    // The knock-back ends first and leaves the hero at rest but still immune to contact; the
    // immunity runs out later, in a second wait.
    ASSERT_TRUE(RunUntil([&] { return !hero->isHit; }));
    EXPECT_EQ(hero->Body()->Velocity().x, 0.0f);
    EXPECT_TRUE(hero->immuneToEnemyCollision);
    hero->Damage(10, Player::DamageType::EnemyDamage, enemy->transform);
    EXPECT_EQ(hero->health, full - 15);

    ASSERT_TRUE(RunUntil([&] { return !hero->immuneToEnemyCollision; }));
    hero->Damage(10, Player::DamageType::EnemyDamage, enemy->transform);
    // 10 + 5 + 10 = 25 lost over the three blows that counted; the three sounds confirm that the
    // ignored contacts were silent.
    EXPECT_EQ(hero->health, full - 25);
    EXPECT_EQ(HurtSounds(), 3);
}

TEST_F(HeroTest, EveryBlowAtOrBelowZeroReportsTheDeath) {
    int deaths = 0;
    // The handler writes to deaths by reference, so the counter is declared first and outlives the
    // subscription.
    Subscription s = Player::PlayerDied.Subscribe([&] { ++deaths; });
    Object* shot = Object::Create("Shot");
    // Leaves exactly 1 health, so the next blow of 1 lands on zero, the edge at which death is
    // reported.
    hero->Damage(hero->health - 1, Player::DamageType::ProjectileDamage, shot->transform);
    EXPECT_EQ(deaths, 0);
    hero->Damage(1, Player::DamageType::ProjectileDamage, shot->transform);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hero->CurrentCharacterState(), CharacterState::DeathB);
    hero->Damage(1, Player::DamageType::ProjectileDamage, shot->transform);
    EXPECT_EQ(deaths, 2);
}

// With a cap of 100 the cases read: 50 + 30 = 80; 50 + 80 = 130, held at 100; 200 + 10, brought
// down to 100.
struct HealCase {
    int health;
    int heal;
    int expected;
};

TEST_F(HeroTest, HealingIsCappedByTheGameStatesHeroHealth) {
    const int cap = game_->GetPlayerHealth();
    // The last case is a start reward's doubled health: healing brings it down to the cap.
    for (HealCase c : {HealCase{cap - 50, 30, cap - 20}, HealCase{cap - 50, 80, cap},
                       HealCase{cap * 2, 10, cap}}) {
        SCOPED_TRACE(c.health);
        hero->health = c.health;
        HealItem::HealthCollectedEvent.Raise(c.heal);
        EXPECT_EQ(hero->health, c.expected);
    }
}

TEST_F(HeroTest, TouchingAHealBoxHealsAndTheBoxGoes) {
    Object* shot = Object::Create("Shot");
    hero->Damage(60, Player::DamageType::ProjectileDamage, shot->transform);
    Object* box = Object::Instantiate(HealBoxPrefab(), nullptr,
                                      hero->GetTransform().Position() + Vec2{3.0f, 0.0f});
    box->FindChild("Large_Healing")->GetComponent<HealItem>()->maxHealthIncrease = 40;
    // Tells later whether the box still exists, which the raw pointer cannot once the object is
    // destroyed.
    Ref<Object> boxRef(box);
    const int hurt = hero->health;

    Input::SetScriptAxis(1.0f);
    ASSERT_TRUE(RunUntil([&] { return hero->health != hurt; }, 120));
    EXPECT_EQ(hero->health, hurt + 40);
    EXPECT_EQ(AudioOutput::Current().CountPlayed("heal_collect"), 1);
    Input::SetScriptAxis(0.0f);
    EXPECT_TRUE(boxRef);
    Seconds(0.55);
    EXPECT_FALSE(boxRef);
}

TEST_F(HeroTest, SpikesReportTheirOwnDeathAndLeaveHealthAlone) {
    int spikeDeaths = 0, deaths = 0;
    CharacterState shown = CharacterState::Idle;
    Subscription a = Player::PlayerDiedFromSpikes.Subscribe([&] {
        ++spikeDeaths;
        // Taken inside the handler because the state must already be DeathB when listeners hear
        // the event, not just some frames later.
        shown = hero->CurrentCharacterState();
    });
    Subscription b = Player::PlayerDied.Subscribe([&] { ++deaths; });
    Object::Instantiate(SpikesPrefab(4.0f), nullptr,
                        hero->GetTransform().Position() + Vec2{4.0f, 0.0f - 1.15f});
    const int health = hero->health;

    Input::SetScriptAxis(1.0f);
    ASSERT_TRUE(RunUntil([&] { return spikeDeaths > 0; }, 120));
    EXPECT_EQ(spikeDeaths, 1);
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(hero->health, health);
    EXPECT_EQ(shown, CharacterState::DeathB);
}
