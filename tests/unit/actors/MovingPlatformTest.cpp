/*
 * Steps a moving platform frame by frame and reads back its position, velocity and current target,
 * first alone and then with a body that lands on it. A helper builds the platform at its first
 * point with a collider, and the tests then run a set number of frames or wait for a condition
 * within a frame limit. Physics settings are reset around each test so that none inherits
 * another's.
 */
#include <gtest/gtest.h>

#include "actors/MovingPlatform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/EngineFixture.h"

using Game::Environment::MovingPlatform;

class MovingPlatformTest : public EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsWorld::Instance().ResetSettings();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        PhysicsWorld::Instance().ResetSettings();
    }
    MovingPlatform* Platform(Vec2 a, Vec2 b, float speed) {
        Object* o = Object::Create("Platform");
        o->transform.localPosition = a;
        o->AddComponent<BoxCollider2D>()->SetSize({3.0f, 0.5f});
        auto* p = o->AddComponent<MovingPlatform>();
        // The points and speed are filled in before the first frame runs, so the platform moves
        // with them from its first step.
        p->position1 = a;
        p->position2 = b;
        p->speed = speed;
        return p;
    }
};

TEST_F(MovingPlatformTest, ShuttlesBetweenItsPointsAtItsSpeed) {
    MovingPlatform* p = Platform({0, 0}, {4, 0}, 2.0f);
    Frames(30);
    // A frame lasts 1/60 s, so 30 frames at 2 units per second cover 1 unit.
    EXPECT_NEAR(p->GetTransform().localPosition.x, 1.0f, 1e-3f);
    EXPECT_NEAR(p->velocity.x, 2.0f, 1e-3f);
    // The target switches only on arrival: when it turns to the start point the platform must be
    // almost at x = 4, and on the way back almost at 0.
    ASSERT_TRUE(RunUntil([&] { return p->TargetPosition() == Vec2{0, 0}; }, 300));
    EXPECT_GT(p->GetTransform().localPosition.x, 3.9f);
    ASSERT_TRUE(RunUntil([&] { return p->TargetPosition() == Vec2{4, 0}; }, 300));
    EXPECT_LT(p->GetTransform().localPosition.x, 0.1f);
    EXPECT_LT(p->velocity.x, 0.0f);
}

TEST_F(MovingPlatformTest, EqualPointsKeepItInPlace) {
    MovingPlatform* p = Platform({2, 1}, {2, 1}, 3.0f);
    Frames(60);
    EXPECT_EQ(p->GetTransform().localPosition, (Vec2{2, 1}));
    // Equal points give no direction to travel in; the exact comparison would also fail on a NaN
    // from normalising a zero vector.
    EXPECT_EQ(p->velocity, (Vec2{0, 0}));
}

TEST_F(MovingPlatformTest, CarriesWhatLandsOnItAndLetsGoWhenItLeaves) {
    MovingPlatform* p = Platform({0, 0}, {20, 0}, 2.0f);
    Object* rider = Object::Create("Rider");
    // The rider's lower edge starts at 0.6 and the platform's top is at 0.25, so it has to fall
    // before contact makes it a child.
    rider->transform.localPosition = {0.0f, 1.0f};
    auto* body = rider->AddComponent<Rigidbody2D>();
    body->SetFreezeRotation(true);
    rider->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    ASSERT_TRUE(RunUntil([&] { return rider->transform.Parent() == &p->GetObject(); }, 120));
    float offset = rider->transform.Position().x - p->GetTransform().Position().x;
    Frames(60);
    EXPECT_NEAR(rider->transform.Position().x - p->GetTransform().Position().x, offset, 0.05f);
    // In 60 frames the platform travels 2 units, so a rider left behind would stay well short of
    // this.
    EXPECT_GT(rider->transform.Position().x, 1.5f);

    body->SetVelocity({0.0f, 8.0f});
    ASSERT_TRUE(RunUntil([&] { return rider->transform.Parent() == nullptr; }, 60));
}
