/*
 * Steps small scenes and checks which objects hear of a contact, how often and with what data.
 * Each test builds boxes or balls and, in nearly all cases, attaches probes that append a line per
 * callback to the fixture's shared log_, then runs frames and compares the log with the expected
 * lines. Since log_ keeps growing from frame to frame, a test clears it before a stage whose
 * callbacks must be seen alone. The layer test reads the crate's final height instead.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

namespace {
using Lines = std::vector<std::string>;

// Box2D does not promise which collider of a pair comes first, so compare as sets.
Lines Sorted(Lines l) {
    std::sort(l.begin(), l.end());
    return l;
}

// Destroys an object (its own, or another) when a trigger is entered, like a bullet bursting.
struct DestroyOnEnter : Component {
    explicit DestroyOnEnter(bool self) : self(self) {}
    void OnTriggerEnter2D(Collider2D& other) override {
        // With self set the component removes its own object and otherwise the one that entered,
        // so both directions of destruction during a callback can be provoked.
        Object::Destroy(self ? &GetObject() : &other.GetObject());
    }
    bool self;
};

Object* MakeBall(const std::string& name, Vec2 position, float radius = 0.25f) {
    Object* o = Object::Create(name);
    o->transform.localPosition = position;
    o->AddComponent<Rigidbody2D>();
    o->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return o;
}
}  // namespace

class PhysicsContactsTest : public PhysicsFixture {};

TEST_F(PhysicsContactsTest, LandingAndLeavingReportCollisionsToBothSidesWithContactData) {
    Probe(MakeBox("Floor", {0, 0}, {20, 1}, false), "floor");
    Object* crate = MakeBox("Crate", {0, 3}, {1, 1}, true);
    ContactProbe* probe = Probe(crate, "crate");
    // The crate's underside starts at 2.5 and the floor's top is at 0.5. Falling 2 units at 9.81
    // takes about 0.64 s, some 32 steps, so 200 is only a limit that ends a failed run.
    ASSERT_TRUE(engine_->RunUntil([&] { return !log_.empty(); }, 200));
    EXPECT_EQ(Sorted(log_), (Lines{"crate CollisionEnter Floor", "floor CollisionEnter Crate"}));

    ASSERT_EQ(probe->enters.size(), 1u);
    const Collision2D& hit = probe->enters[0];
    EXPECT_EQ(&hit.GetObject(), SceneManager::Find("Floor"));
    EXPECT_EQ(&hit.otherCollider->GetObject(), crate);
    EXPECT_EQ(hit.rigidbody, nullptr);  // the floor is static
    EXPECT_NEAR(hit.normal.x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);  // from the floor towards the crate
    // A flat box face on a flat floor touches at two points, both near the floor's top at 0 + 0.5.
    EXPECT_EQ(hit.contactCount, 2);
    for (int i = 0; i < hit.contactCount; ++i) EXPECT_NEAR(hit.contacts[i].point.y, 0.5f, 0.05f);
    // After a fall of 2 units the crate moves at about sqrt(2 * 9.81 * 2) = 6.3, so 5 leaves a
    // margin. The sign is positive because the velocity is that of the other side relative to the
    // receiver.
    EXPECT_GT(hit.relativeVelocity.y, 5.0f);  // the floor rushes up at the falling crate
    // The floor's probe holds the same contact seen from the other side, so its normal and
    // relative velocity must be the crate's with the sign turned.
    const Collision2D& seen =
        SceneManager::Find("Floor")->GetComponent<ContactProbe>()->enters.at(0);
    EXPECT_NEAR(seen.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(seen.relativeVelocity.y, -hit.relativeVelocity.y, 1e-4f);

    log_.clear();
    // Moving the transform lifts the crate off the floor without any physical separation, and the
    // next step must still report the exit to both.
    crate->transform.localPosition = {0, 10};
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"crate CollisionExit Floor", "floor CollisionExit Crate"}));
}

TEST_F(PhysicsContactsTest, TriggersReachEveryActiveComponentOfBothObjects) {
    Object* zone = MakeBox("Zone", {0, 0}, {2, 2}, false, Rigidbody2D::BodyType::Static, true);
    Probe(zone, "zoneA");
    // The disabled probe sits on the same object as zoneA, so a line from zoneB would show that
    // disabled components are being called.
    Probe(zone, "zoneB")->SetEnabled(false);
    Probe(MakeBall("Ball", {0, 4}), "ball");
    // The ball has left the zone once its centre is below -1.25, a fall of 5.25 units. That takes
    // about 52 steps, so 60 frames cover both entering and leaving.
    Frames(60);
    ASSERT_EQ(log_.size(), 4u);
    EXPECT_EQ(Sorted({log_[0], log_[1]}),
              (Lines{"ball TriggerEnter Zone", "zoneA TriggerEnter Ball"}));
    EXPECT_EQ(Sorted({log_[2], log_[3]}),
              (Lines{"ball TriggerExit Zone", "zoneA TriggerExit Ball"}));
}

TEST_F(PhysicsContactsTest, LayerMatrixDecidesWhatMeets) {
    struct Case {
        const char* a;
        const char* b;
        bool lands;
    };
    // The first two cases ignore the same pair in either order and the crate must fall through.
    // The third ignores an unrelated pair, so the crate must still land.
    for (const Case& c : {Case{"Player", "Floor", false}, Case{"Floor", "Player", false},
                          Case{"Player", "Enemy", true}}) {
        SCOPED_TRACE(std::string(c.a) + "/" + c.b);
        // Clears the pair ignored by the previous case, which would otherwise still apply here.
        PhysicsWorld::Instance().ResetSettings();
        Physics2D::IgnoreLayerCollision(Layers::NameToLayer(c.a), Layers::NameToLayer(c.b));
        EXPECT_TRUE(
            Physics2D::GetIgnoreLayerCollision(Layers::NameToLayer(c.b), Layers::NameToLayer(c.a)));
        Object* floor = MakeBox("Floor", {0, 0}, {20, 1}, false);
        floor->layer = Layers::NameToLayer("Floor");
        Object* crate = MakeBox("Crate", {0, 2}, {1, 1}, true);
        crate->layer = Layers::NameToLayer("Player");
        Frames(60);
        // A landed crate rests with its centre at 0.5 + 0.5 = 1, while one that falls through is
        // about 7 units below its start after 60 steps, so 0.9 tells them apart.
        EXPECT_EQ(crate->transform.Position().y > 0.9f, c.lands) << crate->transform.Position().y;
        Object::Destroy(floor);
        Object::Destroy(crate);
        // Gives the destroyed pair a frame to leave the world before the next case builds its own
        // in the same place.
        Frames(1);
    }
}

TEST_F(PhysicsContactsTest, ObjectsDestroyedInCallbacksLeaveSafelyWithoutExits) {
    Physics2D::SetGravity({0, 0});
    Object* zone = MakeBox("Zone", {0, 0}, {4, 4}, false, Rigidbody2D::BodyType::Static, true);
    Probe(zone, "zone");
    zone->AddComponent<DestroyOnEnter>(false);  // the zone destroys whatever enters
    Object* a = MakeBall("A", {-1, 0});
    Probe(a, "a");
    Object* b = MakeBall("B", {1, 0});
    Probe(b, "b");
    // B is thus destroyed twice for one contact, once by the zone and once by itself, and must
    // still count as a single removal.
    b->AddComponent<DestroyOnEnter>(true);  // b also destroys itself
    Ref<Object> ra(a), rb(b);
    // The count taken next has to include both balls already, since the last check expects exactly
    // two fewer bodies.
    PhysicsWorld::Instance().Flush();
    int bodies = PhysicsWorld::Instance().BodyCount();
    Frames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    Frames(5);
    // A destroyed object gets no more callbacks and its partners get no exits.
    for (const std::string& line : log_) EXPECT_EQ(line.find("Exit"), std::string::npos) << line;
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "zone TriggerEnter A"), 1);
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "zone TriggerEnter B"), 1);
    EXPECT_EQ(PhysicsWorld::Instance().BodyCount(), bodies - 2);
}

TEST_F(PhysicsContactsTest, DisablingSendsExitsToTheOtherSideAndEnablingEntersAgain) {
    // Without gravity the ball stays at the zone's centre, so enabling and disabling are the only
    // causes of enters and exits.
    Physics2D::SetGravity({0, 0});
    Probe(MakeBox("Zone", {0, 0}, {4, 4}, false, Rigidbody2D::BodyType::Static, true), "zone");
    Object* ball = MakeBall("Ball", {0, 0});
    Probe(ball, "ball");
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"ball TriggerEnter Zone", "zone TriggerEnter Ball"}));
    log_.clear();
    // The whole object goes inactive: only the other side is told.
    ball->SetActive(false);
    Frames(1);
    EXPECT_EQ(log_, (Lines{"zone TriggerExit Ball"}));
    log_.clear();
    ball->SetActive(true);
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"ball TriggerEnter Zone", "zone TriggerEnter Ball"}));
    log_.clear();
    // Only the collider goes: the ball's other components are still active and hear it too.
    ball->GetComponent<CircleCollider2D>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Sorted(log_), (Lines{"ball TriggerExit Zone", "zone TriggerExit Ball"}));
}

TEST_F(PhysicsContactsTest, ShapeChangesKeepTheirContacts) {
    Probe(MakeBox("Floor", {0, 0}, {20, 1}, false), "floor");
    Object* hero = MakeBox("Hero", {0, 1.5f}, {1, 2}, true);
    // Keeps the hero upright, so the resting height checked at the end depends on the box's height
    // alone.
    hero->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    Probe(hero, "hero");
    Frames(30);
    ASSERT_EQ(Sorted(log_), (Lines{"floor CollisionEnter Hero", "hero CollisionEnter Floor"}));
    log_.clear();
    // Turning round (mirrored scale), growing and shifting the box: still standing, no exit.
    hero->transform.localScale = {-1, 1};
    Frames(5);
    // Half the height grows from 1 to 1.25 around the same centre, which sinks the box 0.25 into
    // the floor. The contact has to survive while the solver pushes the hero up.
    hero->GetComponent<BoxCollider2D>()->SetSize({1.2f, 2.5f});
    Frames(5);
    hero->GetComponent<BoxCollider2D>()->SetOffset({0.1f, 0.0f});
    Frames(20);
    EXPECT_TRUE(log_.empty()) << log_.front();
    EXPECT_NEAR(hero->transform.Position().y, 0.5f + 1.25f,
                0.02f);  // pushed up to stand on the taller box
}

// The enemy has a body but no collider, and its child has a collider but no body. A contact of the
// child's trigger must reach the probes on both objects, while the ball is told of the weapon,
// whose collider it met.
TEST_F(PhysicsContactsTest, ChildCollidersJoinTheParentBodyAndReportToItsObject) {
    Physics2D::SetGravity({0, 0});
    Object* enemy = Object::Create("Enemy");
    auto* body = enemy->AddComponent<Rigidbody2D>();
    body->SetType(Rigidbody2D::BodyType::Kinematic);
    Probe(enemy, "enemy");
    Object* weapon = Object::Create("Weapon", enemy);
    weapon->transform.localPosition = {2, 0};
    auto* box = weapon->AddComponent<BoxCollider2D>();
    box->SetTrigger(true);
    Probe(weapon, "weapon");
    Object* ball = MakeBall("Ball", {6, 0});
    Probe(ball, "ball");
    Frames(1);
    EXPECT_EQ(box->AttachedRigidbody(), body);
    EXPECT_TRUE(log_.empty());
    // At 1 unit a step the weapon's centre goes from 2 to the ball's centre at 6 in four steps, so
    // five frames are enough to meet it.
    body->SetVelocity({50, 0});  // the enemy carries its weapon into the ball
    Frames(5);
    // Later frames may add further lines, so only the first three are compared, and the assertion
    // keeps that range within the log.
    ASSERT_GE(log_.size(), 3u);
    EXPECT_EQ(
        Sorted(Lines(log_.begin(), log_.begin() + 3)),
        (Lines{"ball TriggerEnter Weapon", "enemy TriggerEnter Ball", "weapon TriggerEnter Ball"}));
}
