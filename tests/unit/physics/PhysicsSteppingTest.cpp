#include <cmath>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/engine/Log.h"

namespace {
// Box2D integrates velocity then position, so after n steps of h a free fall has covered
// g h^2 n (n + 1) / 2.
float FallAfter(int n, float g, float h = 0.02f) {
    return g * h * h * n * (n + 1) / 2.0f;
}

struct StepCase {
    const char* name;
    std::vector<float> frames;  // game seconds handed to the world, one per frame
    std::vector<int> steps;     // fixed steps expected on each of those frames
    int maxSteps = 5;
};
}  // namespace

class PhysicsSteppingTest : public PhysicsFixture {};

TEST_F(PhysicsSteppingTest, AccumulatorRunsFixedStepsAndDropsTheBacklog) {
    const std::vector<StepCase> cases = {
        {"one step per 0.02", {0.02f, 0.02f, 0.02f}, {1, 1, 1}},
        {"half frames", {0.01f, 0.01f, 0.01f, 0.01f}, {0, 1, 0, 1}},
        {"60 fps",
         {1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f, 1 / 60.0f},
         {0, 1, 1, 1, 1, 1}},
        {"time stopped", {0.0f, 0.0f}, {0, 0}},
        {"hitch capped, then no burst", {0.5f, 0.0f, 0.02f}, {5, 0, 1}},
        {"lower cap", {0.1f, 0.01f}, {3, 0}, 3},
    };
    for (const StepCase& c : cases) {
        auto& world = PhysicsWorld::Instance();
        world.ResetSettings();
        world.SetMaxStepsPerFrame(c.maxSteps);
        std::vector<int> ran;
        for (float dt : c.frames) ran.push_back(world.Simulate(dt));
        EXPECT_EQ(ran, c.steps) << c.name;
    }
}

TEST_F(PhysicsSteppingTest, GravityAndGravityScaleMoveDynamicBodiesAndTransforms) {
    struct Case {
        Vec2 gravity;
        float scale;
        Vec2 pull;  // the acceleration the body should feel
    };
    const Case cases[] = {{{0, -9.81f}, 1, {0, -9.81f}},
                          {{0, -9.81f}, 0, {0, 0}},
                          {{0, -20}, 0.5f, {0, -10}},
                          {{3, 0}, 1, {3, 0}}};
    float x = 0;
    for (const Case& c : cases) {
        Physics2D::SetGravity(c.gravity);
        x += 10;  // apart, so a box still being destroyed cannot push this one
        Object* o = MakeBox("box", {x, 100}, {1, 1}, true);
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetGravityScale(c.scale);
        Frames(25);
        Vec2 moved = o->transform.Position() - Vec2{x, 100};
        EXPECT_NEAR(moved.x, c.pull.x * FallAfter(25, 1.0f), 1e-3f)
            << c.gravity.y << " x" << c.scale;
        EXPECT_NEAR(moved.y, c.pull.y * FallAfter(25, 1.0f), 1e-3f)
            << c.gravity.y << " x" << c.scale;
        EXPECT_EQ(rb->Position(), o->transform.Position());
        Object::Destroy(o);
    }
}

TEST_F(PhysicsSteppingTest, TimeScaleZeroRunsNoStepsAndGameSpeedIgnoresFrameRate) {
    Object* box = MakeBox("box", {0, 50}, {1, 1}, true);
    Time::timeScale = 0.0f;
    Frames(20);
    EXPECT_EQ(box->transform.Position(), (Vec2{0, 50}));
    EXPECT_EQ(box->GetComponent<Rigidbody2D>()->Velocity(), (Vec2{0, 0}));
    Time::timeScale = 1.0f;

    // One second of game time is 50 steps whatever the frame rate.
    for (double frame : {0.02, 1.0 / 60.0, 1.0 / 30.0, 0.05}) {
        SceneManager::Shutdown();
        engine_ = std::make_unique<Engine>(std::make_unique<SteppedClock>(frame));
        SceneManager::CreateEmptyScene("Test");
        PhysicsWorld::Instance().ResetSettings();
        Object* o = MakeBox("box", {0, 50}, {1, 1}, true);
        engine_->RunFrames(static_cast<int>(std::lround(1.0 / frame)));
        EXPECT_NEAR(o->transform.Position().y, 50 - FallAfter(50, 9.81f), 1e-3f) << frame;
    }
}

TEST_F(PhysicsSteppingTest, KinematicMovePositionArrivesInOneStepAndKeepsItsVelocity) {
    Object* mover = MakeBox("mover", {0, 0}, {1, 1}, true, Rigidbody2D::BodyType::Kinematic);
    auto* rb = mover->GetComponent<Rigidbody2D>();
    Frames(1);
    rb->MovePosition({1.0f, 0.5f});
    Frames(1);
    EXPECT_NEAR(mover->transform.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(mover->transform.Position().y, 0.5f, 1e-4f);
    EXPECT_EQ(rb->Velocity(), (Vec2{0, 0}));
    Frames(3);
    EXPECT_NEAR(mover->transform.Position().x, 1.0f, 1e-4f);  // no drift after the move

    rb->SetVelocity({2, 0});
    Frames(5);
    EXPECT_NEAR(mover->transform.Position().x, 1.0f + 2 * 0.1f, 1e-4f);
}

TEST_F(PhysicsSteppingTest, TransformsMovedByGameCodeTeleportBodiesAndCarryChildren) {
    Physics2D::SetGravity({0, 0});
    Object* platform = Object::Create("Platform");
    platform->transform.localPosition = {10, 0};
    Object* rider = MakeBox("rider", {0, 0}, {1, 1}, true);
    rider->transform.SetParent(platform);
    Frames(1);
    EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->Position().x, 10.0f, 1e-5f);

    // The parent moves in game code: the child's body follows and its local position stays.
    platform->transform.localPosition = {13, 2};
    Frames(1);
    EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->Position().x, 13.0f, 1e-5f);
    EXPECT_NEAR(rider->GetComponent<Rigidbody2D>()->Position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rider->transform.localPosition.x, 0.0f, 1e-5f);

    // A body moving by itself writes world positions back through the parent.
    rider->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
    Frames(10);
    EXPECT_NEAR(rider->transform.Position().x, 14.0f, 1e-4f);
    EXPECT_NEAR(rider->transform.localPosition.x, 1.0f, 1e-4f);

    // A plain collider (a static body) moved by game code is found at its new place.
    Object* wall = MakeBox("wall", {0, 0}, {1, 1}, false);
    Frames(1);
    wall->transform.localPosition = {-20, 0};
    Frames(1);
    EXPECT_TRUE(Physics2D::OverlapCircle({-20, 0}, 0.1f));
    EXPECT_FALSE(Physics2D::OverlapCircle({0, 0}, 0.1f));
}

TEST_F(PhysicsSteppingTest, ForcesAndImpulsesFollowTheMassWhateverTheShapeSize) {
    Physics2D::SetGravity({0, 0});
    struct Case {
        bool fast;
        Vec2 size;
    };
    float y = 0;
    for (Case c : {Case{false, {1, 1}}, Case{false, {3, 2}}, Case{true, {1, 1}}}) {
        SCOPED_TRACE(c.fast ? "fast" : "box2d");
        Object* o = MakeBox("body", {0, y += 10}, c.size, true);
        auto* rb = o->GetComponent<Rigidbody2D>();
        rb->SetFastTrigger(c.fast);
        rb->SetMass(2.0f);
        rb->AddImpulse({4, 0});  // before the body exists: kept for its creation
        Frames(1);
        EXPECT_NEAR(rb->Velocity().x, 2.0f, 1e-5f);
        rb->AddImpulse({0, -2});
        EXPECT_NEAR(rb->Velocity().y, -1.0f, 1e-5f);
        rb->AddForce({10, 0});  // for one step: 10 / 2 * 0.02
        Frames(1);
        EXPECT_NEAR(rb->Velocity().x, 2.1f, 1e-5f);
        Frames(1);
        EXPECT_NEAR(rb->Velocity().x, 2.1f, 1e-5f);
        {
            Log::Capture log;
            rb->SetMass(0.0f);
            EXPECT_EQ(log.Count("mass must be above 0"), 1);
        }
        EXPECT_FLOAT_EQ(rb->Mass(), 2.0f);
    }
}

TEST_F(PhysicsSteppingTest, RotationIsWrittenBackUnlessFrozen) {
    Physics2D::SetGravity({0, 0});
    Object* spinner = MakeBox("spinner", {0, 0}, {1, 1}, true);
    spinner->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.0f);
    Object* frozen = MakeBox("frozen", {10, 0}, {1, 1}, true);
    frozen->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    frozen->GetComponent<Rigidbody2D>()->SetAngularVelocity(90.0f);
    Object* turner = MakeBox("turner", {20, 0}, {1, 1}, true, Rigidbody2D::BodyType::Kinematic);
    Frames(50);
    EXPECT_NEAR(spinner->transform.Rotation(), 90.0f, 0.01f);
    EXPECT_NEAR(frozen->transform.Rotation(), 0.0f, 1e-4f);
    turner->GetComponent<Rigidbody2D>()->MoveRotation(30.0f);
    Frames(1);
    EXPECT_NEAR(turner->transform.Rotation(), 30.0f, 1e-3f);
    EXPECT_NEAR(turner->GetComponent<Rigidbody2D>()->AngularVelocity(), 0.0f, 1e-4f);
}

// An alien on patrol: a kinematic trigger walked a little every frame by its transform is
// carried over each step, and must meet and leave a resting body exactly as placing it
// would, stand exactly where its transform says, and still be placed when it jumps far.
TEST_F(PhysicsSteppingTest, AKinematicTriggerWalkedByItsTransformMeetsWhatItWalksThrough) {
    Physics2D::SetGravity({0, 0});
    Object* hero = MakeBox("Hero", {3, 0}, {1, 1}, true);
    Probe(hero, "hero");
    Object* alien = MakeBox("Alien", {0, 0}, {1, 1}, true, Rigidbody2D::BodyType::Kinematic, true);
    auto* body = alien->GetComponent<Rigidbody2D>();
    Frames(2);
    std::vector<float> xs;
    for (int i = 0; i < 120; ++i) {
        alien->transform.localPosition.x += 0.05f;  // 3 units a second
        Frames(1);
        xs.push_back(alien->transform.Position().x);
    }
    EXPECT_NEAR(alien->transform.Position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(body->Position().x, 6.0f, 1e-3f);
    EXPECT_EQ(body->Velocity(), Vec2{});  // carried, never left moving
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i] - xs[i - 1], 0.05f, 1e-4f) << i;
    EXPECT_EQ(log_,
              (std::vector<std::string>{"hero TriggerEnter Alien", "hero TriggerExit Alien"}));

    log_.clear();
    alien->transform.localPosition = {3, 0};  // a jump of 3 units back onto the hero
    Frames(2);
    EXPECT_NEAR(body->Position().x, 3.0f, 1e-5f);
    EXPECT_EQ(log_, (std::vector<std::string>{"hero TriggerEnter Alien"}));
    EXPECT_NEAR(hero->transform.Position().x, 3.0f, 1e-5f);  // a trigger pushes nothing
}
