/*
 * Fires a test gun in an empty range, one frame at a time, and compares what comes out with what
 * the weapon record allows: shot times, bullet directions and speeds, pictures, sounds and
 * reloads. A test fills params_ or changes it later, calls Shooter() to build the figure, then
 * works the trigger through Hold() or OneShot(). The gun keeps the address of the record it was
 * given, so an edit to params_ reaches the figure already standing there. Tests with several cases
 * open a new scene for each, and Shooter() then points character_, firearm_ and fire_ at the new
 * figure.
 */
#include <algorithm>
#include <cmath>
#include <set>

#include "FirearmScene.h"
#include "actors/firearm/EjectedShell.h"
#include "actors/firearm/SpriteParticles.h"
#include "looks/WeaponHandOver.h"
#include "platform/engine/Log.h"
#include "platform/kit/AnimationEvents.h"
#include "platform/kit/FirearmReload.h"
#include "platform/kit/KitLibrary.h"

namespace {
// The length of one frame in game time, used as the unit of lateness in the timing checks.
constexpr double kFrame = 1.0 / 60.0;

// One weapon setting and the gap it must keep between shots. The interval is the longer of the
// fire rate's gap and the load step: 600 a minute alone would give 0.1 s, but a manual bolt needs
// 0.85 s, so 0.85 counts.
struct IntervalCase {
    int rate;
    FirearmLoadType load;
    bool automaticLoad;
    /// The shortest time between shots the weapon allows.
    double interval;
    /// Frames a shot may come late: one when the fire rate decides (the next frame once the
    /// interval is over), two when the load step does (it ends on a frame, the shot follows).
    int lateFrames;
};
}  // namespace

class FiringTest : public FirearmScene {};

TEST_F(FiringTest, ShotsComeNoFasterThanTheFireRateOrTheLoadStep) {
    const IntervalCase cases[] = {
        // Intervals off the frame grid, so "late" is less than a frame whatever the rounding.
        {170, FirearmLoadType::Bolt, true, 60.0 / 170, 1},
        // Up to 600 a minute the bolt's throw takes 0.1 s, so it never slows the fire rate.
        {280, FirearmLoadType::Bolt, true, 60.0 / 280, 1},
        {300, FirearmLoadType::Bolt, true, 0.2, 1},
        {600, FirearmLoadType::Bolt, true, 0.1, 2},
        // Above 600 the throw takes one shot interval.
        {900, FirearmLoadType::Bolt, true, 60.0 / 900, 2},
        {280, FirearmLoadType::Drum, true, 60.0 / 280, 1},
        {280, FirearmLoadType::Lamp, true, 60.0 / 280, 1},
        {1200, FirearmLoadType::Lamp, true, 0.05, 2},
        // Without automatic load: 0.5 s wait, then the bolt throw lasts the load clip (0.35 s).
        {600, FirearmLoadType::Bolt, false, 0.85, 2},
    };
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " per minute, load " << static_cast<int>(c.load)
                     << (c.automaticLoad ? " automatic" : " manual"));
        // The scene must be opened before Shooter() runs, because the figure is created in the
        // active scene. Starting again from Rifle() keeps one case's settings out of the next.
        SceneManager::CreateEmptyScene("Range");
        params_ = Rifle();
        params_.FireRateInMinute = c.rate;
        params_.LoadType = c.load;
        params_.AutomaticLoad = c.automaticLoad;
        params_.LoadAnimation = {"Pump", 0.35f, {}};
        Shooter();
        Hold(true);
        std::vector<double> shots = ShotTimes(3.0);
        // Three shots give two gaps to measure. Even the slowest case needs only about 2 * (0.85 +
        // 2/60) = 1.77 s for them, well inside the 3 s run.
        ASSERT_GE(shots.size(), 3u);
        for (size_t i = 1; i < shots.size(); ++i) {
            double gap = shots[i] - shots[i - 1];
            // At 170 a minute the interval is 0.3529 s, or 21.2 frames, so the shot falls on frame
            // 22 at 0.3667 s. That lies between the lower bound of 0.3529 and the upper bound of
            // 0.3696.
            EXPECT_GE(gap, c.interval - 1e-6) << "shot " << i;
            // Shots start on frames only, so they may come a little late, but never later.
            EXPECT_LE(gap, c.interval + c.lateFrames * kFrame + 1e-6) << "shot " << i;
        }
        Hold(false);
        int fired = firearm_->AmmoShooted;
        // Used here only to let time pass. One second is longer than the slowest interval of 0.85
        // s, so a shot still to come would show in the count.
        ShotTimes(1.0);
        EXPECT_EQ(firearm_->AmmoShooted, fired) << "the trigger was let go";
    }
}

// How the figure stands and how exact the gun is. The arm angle is in degrees, and 1 - accuracy is
// the largest sideways share of a bullet's speed.
struct AimCase {
    float facing;
    float armAngle;
    float accuracy;
};

TEST_F(FiringTest, BulletsLeaveAlongTheBarrelWithinTheSpreadOfTheAccuracy) {
    const AimCase cases[] = {
        {1.0f, 0.0f, 1.0f},    {-1.0f, 0.0f, 1.0f}, {1.0f, 35.0f, 1.0f},  {-1.0f, 35.0f, 1.0f},
        {-1.0f, -20.0f, 1.0f}, {1.0f, 10.0f, 0.5f}, {-1.0f, 25.0f, 0.0f},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << c.facing << ", arm " << c.armAngle
                                        << ", accuracy " << c.accuracy);
        SceneManager::CreateEmptyScene("Range");
        params_ = Rifle();
        params_.Accuracy = c.accuracy;
        params_.FireRateInMinute = 600;
        Shooter({0.0f, 1.2f}, c.facing, c.armAngle);
        Hold(true);
        std::vector<Vec2> velocities;
        // A bullet stays in the scene for many frames, so its object id marks it as counted and
        // its velocity is taken only on the frame it is first seen.
        std::set<uint64_t> seen;
        // The frame limit ends the loop if the gun stops firing. At 600 a minute with shots up to
        // two frames late, 40 bullets take about 5.3 s, far less than the 20 s allowed.
        for (int frame = 0; frame < 1200 && velocities.size() < 40; ++frame) {
            Frames(1);
            for (Projectile* b : Bullets())
                if (seen.insert(b->GetObject().Id()).second)
                    velocities.push_back(b->rigidBody2D->Velocity());
        }
        ASSERT_EQ(velocities.size(), 40u) << "the gun kept firing";
        // The barrel as drawn: the muzzle's x axis through the figure's mirroring.
        Vec2 barrel = (Muzzle().TransformPoint({1.0f, 0.0f}) - Muzzle().Position()).Normalized();
        // Mirroring flips only x, so the barrel should point to (facing * cos, sin). Facing left
        // with the arm at 35 degrees gives about (-0.819, 0.574), still upwards.
        float expectedAngle = c.armAngle * 3.14159265f / 180.0f;
        EXPECT_NEAR(barrel.x, c.facing * std::cos(expectedAngle), 1e-4f);
        EXPECT_NEAR(barrel.y, std::sin(expectedAngle), 1e-4f);

        float widest = 0.0f;
        for (Vec2 v : velocities) {
            // The dot product gives the speed along the barrel and the cross product the speed
            // across it. Their ratio does not depend on the bullet's speed, so the spread can be
            // checked apart from the 17 to 23 range of speeds.
            float along = Vec2::Dot(v, barrel);
            float across = barrel.x * v.y - barrel.y * v.x;
            EXPECT_GE(along, 0.85f * 20.0f - 1e-3f);
            EXPECT_LE(along, 1.15f * 20.0f + 1e-3f);
            float swing = std::fabs(across / along);
            EXPECT_LE(swing, (1.0f - c.accuracy) + 1e-4f);
            widest = std::max(widest, swing);
        }
        // The upper bound alone would pass a gun that ignores its accuracy. At accuracy 0.5 the
        // widest of the 40 bullets must therefore swing by more than 0.3; the fixed random seed
        // keeps this repeatable.
        if (c.accuracy < 1.0f) {
            EXPECT_GT(widest, 0.6f * (1.0f - c.accuracy)) << "the spread is used";
        }
    }
}

// A shotgun's meta text with the bullets it should give. A missing spread means one bullet and a
// warning, while a spread of 0 is accepted as given and fires none.
struct SpreadCase {
    const char* meta;
    int bulletsPerShot;
    bool warns;
};

TEST_F(FiringTest, AShotgunFiresItsSpreadAndWarnsWithoutOne) {
    const char* warning =
        "Please add meta to SpriteCollection for TestShotgun: 'Spread=N', where N is bullet "
        "fraction.";
    for (SpreadCase c : {SpreadCase{"", 1, true}, SpreadCase{"Spread=5", 5, false},
                         SpreadCase{"Spread=0", 0, false}}) {
        SCOPED_TRACE(c.meta);
        SceneManager::CreateEmptyScene("Range");
        AudioOutput::Current().ClearHistory();
        params_ = Rifle();
        params_.Name = "TestShotgun";
        params_.Type = FirearmType::Shotgun;
        params_.Meta = c.meta;
        Shooter();
        // The capture lasts for both shots of a case, so the expected number of warnings grows
        // with the shot: one after the first, two after the second.
        Log::Capture log;
        Object* arm = fire_->ArmR.Get();
        Vec2 rest = arm->transform.localPosition;
        for (int shot = 1; shot <= 2; ++shot) {
            OneShot();
            // Counts all bullets still in the scene, so the first volley must outlast the 31
            // frames before the second shot: 5 bullets, then 10.
            EXPECT_EQ(static_cast<int>(Bullets().size()), c.bulletsPerShot * shot);
            EXPECT_EQ(log.Count(warning), c.warns ? shot : 0);
            // Flash, sound and recoil come with every shot, bullets or not.
            Object* flash = fire_->FireMuzzle.Get();
            ASSERT_NE(flash, nullptr);
            EXPECT_EQ(flash->GetComponentInChildren<SpriteParticles>()->PlayCount(), shot);
            EXPECT_EQ(AudioOutput::Current().CountPlayed(kFireSound), shot);
            Frames(1);
            EXPECT_LT(arm->transform.localPosition.x, rest.x - 1e-3f) << "kicked back";
            Frames(30);
            EXPECT_NEAR(arm->transform.localPosition.x, rest.x, 1e-6f);
        }
        // Each bullet carries the full damage of 10; a volley of five does not share it out. With
        // a spread of 0 there is nothing to check here.
        for (Projectile* b : Bullets()) EXPECT_EQ(b->currentWeaponDamage, 10);
    }
}

TEST_F(FiringTest, TheLoadStepShowsOnTheGun) {
    params_.Meta = "LampFire=#FF0000\nLampReady=#00FF00";
    Shooter();
    auto* slide = fire_->Slide->GetComponent<SpriteRenderer>();

    // The load type is changed on the gun in use, with no new figure, so each part also shows that
    // the step before it left nothing behind.
    params_.LoadType = FirearmLoadType::Bolt;
    OneShot();
    EXPECT_EQ(SceneManager::ActiveScene()->FindObjectsOfType<EjectedShell>().size(), 1u)
        << "a shell flies";
    // Three frames are 0.05 s, about halfway through the bolt's 0.1 s throw, when the slide should
    // be well back.
    Frames(3);
    EXPECT_LT(fire_->Slide->transform.localPosition.x, -0.05f) << "the bolt is thrown back";
    Frames(30);
    EXPECT_EQ(fire_->Slide->transform.localPosition.x, 0.0f);

    params_.LoadType = FirearmLoadType::Drum;
    OneShot();
    EXPECT_EQ(slide->sprite, "test/SlideFire.svg");
    Frames(30);
    EXPECT_EQ(slide->sprite, "test/Slide.svg");

    params_.LoadType = FirearmLoadType::Lamp;
    OneShot();
    EXPECT_EQ(slide->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    Frames(30);
    EXPECT_EQ(slide->color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // At least 93 frames have run since the bolt's shell flew out, time enough for it to be gone.
    EXPECT_EQ(SceneManager::ActiveScene()->FindObjectsOfType<EjectedShell>().size(), 0u)
        << "shells go away";
}

TEST_F(FiringTest, ReloadEventsPlayTheirSoundsAtHalfVolume) {
    params_.SoundClipOut = "sounds/out";
    params_.SoundClipIn = "sounds/in";
    params_.SoundLoad = "sounds/load";
    params_.SoundPump = "sounds/pump";
    Shooter();
    Frames(1);
    // Drops anything played while the figure was starting up, so the history holds only the sounds
    // of the events below. "Footstep" is no reload event and must add none, which leaves four
    // sounds for five events.
    AudioOutput::Current().ClearHistory();
    AnimationEvents* events = character_->GetAnimationEvents();
    for (const char* e : {"ClipOut", "ClipIn", "Load", "Pump", "Footstep"})
        events->RaiseCustomEvent(e);
    const auto& played = AudioOutput::Current().History();
    ASSERT_EQ(played.size(), 4u);
    const char* expected[] = {"sounds/out", "sounds/in", "sounds/load", "sounds/pump"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(played[i].clip, expected[i]);
        EXPECT_FLOAT_EQ(played[i].volume, 0.25f) << "fx volume 0.5 at half scale";
    }
}

TEST_F(FiringTest, TheAppearanceHandsTheWeaponStatisticsToTheFirearm) {
    Shooter();
    // The kit record as authored: slow, exact and without a bullet until the hand-over.
    FirearmDescription kitRecord = Rifle();
    kitRecord.FireRateInMinute = 30;
    kitRecord.MuzzleVelocity = 3.0f;
    kitRecord.ProjectilePrefab = {};
    WeaponHandOver::Apply(kitRecord, *firearm_, game_->GetCurrentWeaponFireRate(),
                          game_->GetCurrentWeaponBulletSpeed(), game_->GetCurrentWeaponAccuracy(),
                          BulletPrefab("bullets/pr9000"));
    ASSERT_EQ(firearm_->Params, &kitRecord);
    ASSERT_EQ(kitRecord.FireRateInMinute, 600);
    ASSERT_FLOAT_EQ(kitRecord.Accuracy, 0.6f);

    Hold(true);
    std::vector<double> shots = ShotTimes(1.0);
    // A gap of at most 0.1 s plus two frames fits at least seven shots into a second, whereas 30 a
    // minute would allow one at most.
    ASSERT_GE(shots.size(), 7u) << "600 a minute, not 30";
    std::vector<Projectile*> bullets = Bullets();
    ASSERT_EQ(bullets.size(), shots.size());
    for (Projectile* b : bullets) {
        EXPECT_EQ(b->currentWeaponDamage, game_->GetCurrentWeaponDamage());
        EXPECT_EQ(b->GetObject().layer, 31);
        Vec2 v = b->rigidBody2D->Velocity();
        EXPECT_GE(v.x, 0.85f * 20.0f - 1e-3f);
        EXPECT_LE(v.x, 1.15f * 20.0f + 1e-3f);
        EXPECT_LE(std::fabs(v.y / v.x), 0.4f + 1e-4f);
    }
    EXPECT_EQ(fire_->FireMuzzle->name, "MuzzlePulse") << "the flash named by the kit record";
}

TEST_F(FiringTest, AnEmptyMagazineReloadsBeforeTheNextShot) {
    params_.FireRateInMinute = 600;
    // Rifle() gives a magazine that the other tests never empty; two rounds bring the reload on at
    // once.
    params_.MagazineCapacity = 2;
    Shooter();
    FirearmReload* reload = firearm_->Reload.Get();
    ASSERT_NE(reload, nullptr);
    const AnimationClip* clip = KitLibrary::Main().FindClip(reload->clipName);
    // The wait comes from the kit's clip if there is one, else from the reload's own fallback, so
    // the test follows whichever length applies.
    double reloadSeconds = clip ? clip->length : reload->fallbackLength;

    Hold(true);
    std::vector<double> shots = ShotTimes(reloadSeconds + 1.0);
    // Two shots, the reload, two more, and the next reload still running at the end.
    ASSERT_EQ(shots.size(), 4u);
    EXPECT_LT(shots[1] - shots[0], 0.2);
    EXPECT_GE(shots[2] - shots[1], reloadSeconds);
    EXPECT_LT(shots[3] - shots[2], 0.2);
    EXPECT_TRUE(reload->Reloading);
    EXPECT_EQ(firearm_->AmmoShooted, 2) << "counted afresh after the first reload";
}
