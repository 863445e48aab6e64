/*
 * Plays particle emitters and a trail frame by frame and counts what is alive. The tests set
 * fields on a freshly added component, start it through Play, activation or movement, and then
 * compare counts with lifetimes at 60 frames a second. Emission and lifetime are checked apart:
 * stopping the source must not remove what it already made.
 */
#include "actors/firearm/SpriteParticles.h"
#include "actors/firearm/TrailRenderer.h"
#include "support/EngineFixture.h"

class EffectsTest : public EngineFixture {};

TEST_F(EffectsTest, ABurstLivesItsLifetimeAndAStoppedLoopStopsEmitting) {
    Object* o = Object::Create("Emitter");
    auto* burst = o->AddComponent<SpriteParticles>();
    burst->burstCount = 5;
    burst->lifetime = 0.25f;
    Object* child = Object::Create("Smoke", o);
    auto* smoke = child->AddComponent<SpriteParticles>();
    smoke->burstCount = 0;
    smoke->emissionRate = 60.0f;  // one a frame
    smoke->loop = true;
    smoke->lifetime = 10.0f;

    burst->Play();  // with its children
    EXPECT_EQ(burst->ParticleCount(), 5);
    EXPECT_TRUE(smoke->IsEmitting());
    Frames(10);
    EXPECT_EQ(burst->ParticleCount(), 5);
    EXPECT_FALSE(burst->IsEmitting()) << "a burst emits once";
    // One particle a frame for ten frames; the tolerance of one allows for rounding of the
    // emission time.
    EXPECT_NEAR(smoke->ParticleCount(), 10, 1);
    // Sixteen frames make about 0.267 s, while the check after ten was at about 0.167 s.
    Frames(6);  // past 0.25 s
    EXPECT_EQ(burst->ParticleCount(), 0);
    EXPECT_FALSE(burst->IsPlaying());

    // Stopping the parent must stop the child too, as Play started both. The 10 s lifetime keeps
    // old smoke from dying during the ten frames below, so the count shows emission alone.
    burst->Stop();
    int left = smoke->ParticleCount();
    Frames(10);
    EXPECT_EQ(smoke->ParticleCount(), left) << "no new smoke, the old smoke lives on";
}

TEST_F(EffectsTest, AnEmitterThatPlaysOnAwakeStartsEachTimeItIsShown) {
    Object* impact = Object::Create("Impact");
    auto* sparks = impact->AddComponent<SpriteParticles>();
    sparks->playOnAwake = true;
    sparks->burstCount = 3;
    sparks->lifetime = 0.05f;
    impact->SetActive(false);
    EXPECT_EQ(sparks->PlayCount(), 0);
    impact->SetActive(true);
    EXPECT_EQ(sparks->PlayCount(), 1);
    EXPECT_EQ(sparks->ParticleCount(), 3);
    // Five frames are about 0.083 s, past the 0.05 s lifetime.
    Frames(5);
    EXPECT_EQ(sparks->ParticleCount(), 0);
    impact->SetActive(false);
    impact->SetActive(true);
    EXPECT_EQ(sparks->PlayCount(), 2);
}

TEST_F(EffectsTest, ATrailFollowsItsObjectAndShrinksAwayOnceSwitchedOff) {
    Object* o = Object::Create("Bullet");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    for (int i = 0; i < 12; ++i) {
        o->transform.localPosition.x += 0.3f;
        Frames(1);
    }
    // Only the last 0.1 s of path is kept (six or seven frames at 60 a second).
    EXPECT_GE(trail->PointCount(), 6);
    EXPECT_LE(trail->PointCount(), 7);
    trail->emitting = false;
    // Moving after the switch-off would add points if the trail were still emitting.
    o->transform.localPosition.x += 0.3f;
    Frames(3);
    EXPECT_LT(trail->PointCount(), 6);
    // Nine frames since the switch-off make 0.15 s, so the last point is older than 0.1 s.
    Frames(6);
    EXPECT_EQ(trail->PointCount(), 0);
}
