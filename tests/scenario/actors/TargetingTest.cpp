#include <cmath>

#include "ActorScene.h"
#include "actors/IFirearm.h"
#include "actors/enemies/EnemyController.h"
#include "platform/kit/Character.h"
#include "platform/render/SpriteRenderer.h"

namespace {
/// A firearm that only remembers its trigger flags.
struct RecordingFirearm : Component, IFirearm {
    Transform* FireTransform() const override { return &GetTransform(); }
    void SetFireButtons(bool down, bool pressed) override {
        fireButtonDown = down;
        fireButtonPressed = pressed;
    }
    bool fireButtonDown = false;
    bool fireButtonPressed = false;
};
}  // namespace

class TargetingTest : public ActorScene {
  protected:
    void SetUp() override {
        ActorScene::SetUp();
        cam = MainCamera({0.0f, 2.5f});
        Floor(-50.0f, 50.0f);
        hero = Hero({-6.0f, 1.5f});
        // Stand in for the real gun on the kit rig's muzzle, so only the trigger is watched.
        Character* figure = hero->GetObject().GetComponent<Character>();
        gun = figure->FireTransform()->AddComponent<RecordingFirearm>();
        hero->firearm = gun;
        ASSERT_TRUE(Landed(hero));
    }
    /// An object tagged "Enemy" with its "Body" sprite; a dead one carries a dead controller.
    Object* Enemy(const std::string& name, float x, bool dead = false, float y = 1.0f) {
        Object* e = Object::Create(name);
        e->tag = "Enemy";
        e->transform.localPosition = {x, y};
        Object* body = Object::Create("Body", e);
        body->transform.localPosition = {0.0f, 0.5f};
        body->AddComponent<SpriteRenderer>()->size = {1.0f, 2.0f};
        if (dead) {
            e->SetActive(false);  // a dying enemy's controller no longer acts
            e->AddComponent<EnemyController>()->enemyState.isDead = true;
        }
        return e;
    }
    float HalfView() const { return cam->ViewWidth() * 0.5f; }

    Camera* cam = nullptr;
    Player* hero = nullptr;
    RecordingFirearm* gun = nullptr;
};

TEST_F(TargetingTest, AimsAtTheEnemyNearestTheViewsCentreThatIsInViewAndAlive) {
    Input::SetScriptAxis(-1.0f);  // with no target the hero faces its run
    Frames(2);
    Input::SetScriptAxis(0.0f);
    Frames(2);
    EXPECT_LT(hero->GetTransform().localScale.x, 0.0f);
    EXPECT_FALSE(hero->fireAtEnemies);
    EXPECT_FALSE(gun->fireButtonDown);

    // Just outside the view on the left, even though it is nearest the hero.
    Enemy("Outside", -HalfView() / 0.95f - 0.1f);
    Enemy("Dead", 1.0f, true);
    Object* far = Enemy("Far", 6.0f, false, 4.0f);  // up on a ledge
    hero->UpdateEnemiesArray();
    Frames(1);
    EXPECT_EQ(hero->enemy.Get(), far);
    EXPECT_TRUE(hero->fireAtEnemies);
    EXPECT_TRUE(gun->fireButtonDown);
    EXPECT_TRUE(gun->fireButtonPressed);
    EXPECT_NEAR(hero->enemyRendererCenter.x, 6.0f, 1e-4f);
    EXPECT_NEAR(hero->enemyRendererCenter.y, 4.5f, 1e-4f);
    EXPECT_GT(hero->GetTransform().localScale.x, 0.0f);

    // Running away from the target still faces it; the barrel's line runs through the aim point.
    Input::SetScriptAxis(-1.0f);
    Frames(10);
    EXPECT_LT(hero->Body()->Velocity().x, 0.0f);
    EXPECT_GT(hero->GetTransform().localScale.x, 0.0f);
    Transform& muzzle = *gun->FireTransform();
    Vec2 barrel = muzzle.Right();
    Vec2 wanted = (hero->enemyRendererCenter - muzzle.Position()).Normalized();
    EXPECT_GT(Vec2::Dot(barrel, wanted), 0.99f);

    // Gone: the search runs again and the trigger is let go.
    Object::Destroy(far);
    Frames(6);
    EXPECT_FALSE(hero->fireAtEnemies);
    EXPECT_FALSE(gun->fireButtonDown);
    EXPECT_LT(hero->GetTransform().localScale.x, 0.0f);  // faces its run again
}
