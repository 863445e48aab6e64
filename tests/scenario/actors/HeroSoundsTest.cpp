/*
 * Checks which clips the hero's actions start, how often and how loud, by reading the audio
 * output's history. The fixture stores an effects volume of 0.4 before the hero exists, lets it
 * land and then clears the history, so only sounds caused by a test are counted.
 */
#include "ActorScene.h"
#include "actors/Portal.h"
#include "platform/engine/Time.h"

// The hero's own sounds, each at the effects volume of the moment it was made.
class HeroSoundsTest : public ActorScene {
  protected:
    void SetUp() override {
        ActorScene::SetUp();
        KeyValueStore::Main().SetFloat("fx_sound", 0.4f);
        MainCamera();
        Floor(-50.0f, 50.0f);
        hero = Hero();
        ASSERT_TRUE(Landed(hero));
        AudioOutput::Current().ClearHistory();
    }
    // Volume of the only start of that clip; -1 when it played another number of times.
    float PlayedOnce(const std::string& clip) {
        // Since -1 can never equal the expected 0.4, one comparison in a test covers both the
        // count and the volume.
        if (AudioOutput::Current().CountPlayed(clip) != 1) return -1.0f;
        for (const auto& p : AudioOutput::Current().History())
            if (p.clip == clip) return p.volume;
        return -1.0f;
    }
    Player* hero = nullptr;
};

TEST_F(HeroSoundsTest, JumpHurtAndDeathSound) {
    hero->Jump();
    EXPECT_FLOAT_EQ(PlayedOnce("hero_jump"), 0.4f);
    Object* enemy = Object::Create("Enemy");
    hero->Damage(1, Player::DamageType::ProjectileDamage, enemy->transform);
    EXPECT_FLOAT_EQ(PlayedOnce("hero_hurt"), 0.4f);
    EXPECT_EQ(AudioOutput::Current().CountPlayed("hero_death"), 0);
    // The health is read after the first hit, so this takes exactly what is left and kills the
    // hero whatever its starting health.
    hero->Damage(hero->health, Player::DamageType::ProjectileDamage, enemy->transform);
    EXPECT_FLOAT_EQ(PlayedOnce("hero_death"), 0.4f);
}

TEST_F(HeroSoundsTest, ThePortalSoundsAsTheHeroGoesThrough) {
    Object::Instantiate(PortalPrefab(), nullptr, {4.0f, 1.5f});
    int completed = 0;
    Subscription s = Portal::LevelCompletedEvent.Subscribe([&] { ++completed; });
    Input::SetScriptAxis(1.0f);
    // The portal is 4 units away, about a third of a second at full speed; 240 frames is only an
    // upper bound.
    ASSERT_TRUE(RunUntil([&] { return completed > 0; }, 240));
    Input::SetScriptAxis(0.0f);
    // The time scale is global, so it is set back to normal here rather than carried into whatever
    // runs next.
    Time::timeScale = 1.0f;
    EXPECT_FLOAT_EQ(PlayedOnce("portal_enter"), 0.4f);
}
