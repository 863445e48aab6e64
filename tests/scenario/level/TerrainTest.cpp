// The planets' own terrain in shipped levels: ice the hero slides on, icicles that fall on a
// hero who lingers, lava that kills like spikes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/Icicle.h"
#include "actors/Player.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/LevelRun.h"

namespace {

// Started, with the aliens gone so nothing but the terrain touches the hero.
class Terrain {
  public:
    Terrain(int planet, int level) : level_(dir_.Path(), planet, level) {}
    bool Open() {
        if (!level_.Open() || !level_.Start()) return false;
        for (Object* o : SceneManager::FindObjectsWithTag("Enemy")) Object::Destroy(o);
        level_.Run().Frames(2);
        return Hero() != nullptr;
    }
    Player* Hero() {
        return level_.Controller() ? level_.Controller()->playerComponent.Get() : nullptr;
    }
    Rigidbody2D* Body() { return Hero()->GetObject().GetComponent<Rigidbody2D>(); }
    /// Puts the hero standing at x on the floor and lets it settle.
    void PutAt(float x) {
        Hero()->GetObject().transform.SetPosition({x, -1.06f});
        Body()->SetVelocity({});
        Input::SetScriptAxis(0.0f);
        level_.Run().Frames(30);
    }
    LevelRun& Level() { return level_; }

  private:
    TempDir dir_;
    LevelRun level_;
};

TEST(TerrainTest, OnIceTheHeroSlidesIntoARunAndOutOfIt) {
    // Frozen Planet 1: plain floor up to x 33, then an ice run to x 53.
    Terrain t(1, 1);
    ASSERT_TRUE(t.Open());
    struct Case {
        float x;
        bool ice;
    };
    for (const Case& c : {Case{12.0f, false}, Case{38.0f, true}}) {
        SCOPED_TRACE(c.ice ? "on ice" : "on the plain floor");
        t.PutAt(c.x);
        EXPECT_EQ(t.Hero()->OnIce(), c.ice);
        Input::SetScriptAxis(1.0f);
        t.Level().Run().Frames(3);
        const float early = t.Body()->Velocity().x;
        t.Level().Run().Frames(60);
        const float later = t.Body()->Velocity().x;
        EXPECT_NEAR(later, t.Hero()->runSpeed, 0.01f);
        if (c.ice)
            EXPECT_LT(early, t.Hero()->runSpeed * 0.25f);  // three frames of 18 units/s²
        else
            EXPECT_NEAR(early, t.Hero()->runSpeed, 0.01f);
        // Let go: on ice the hero slides on, on firm ground it stops at once.
        Input::SetScriptAxis(0.0f);
        const float from = t.Level().HeroX();
        t.Level().Run().Frames(60);
        if (c.ice)
            EXPECT_GT(t.Level().HeroX() - from, 2.0f);
        else
            EXPECT_LT(t.Level().HeroX() - from, 0.3f);
    }
}

std::vector<Icicle*> Icicles() {
    return SceneManager::ActiveScene()->FindObjectsOfType<Icicle>();
}

TEST(TerrainTest, AnIcicleFallsOnAHeroStandingUnderItButMissesOneRunningPast) {
    // Frozen Planet 3 has a run under icicles after its first fight.
    Terrain t(1, 3);
    ASSERT_TRUE(t.Open());
    std::vector<Icicle*> icicles = Icicles();
    ASSERT_GE(icicles.size(), 2u);
    const float first = icicles[0]->GetTransform().Position().x;
    const float second = icicles[1]->GetTransform().Position().x;

    // Standing under the first: it falls and hurts.
    const int before = t.Hero()->health;
    const int damage = icicles[0]->damage;
    t.PutAt(first);
    ASSERT_TRUE(t.Level().Run().RunUntil([&] { return Icicles().size() < icicles.size(); }, 120));
    EXPECT_EQ(t.Hero()->health, before - damage);

    // Running past the second from well before it: it falls behind the hero and shatters.
    t.PutAt(second - 8.0f);
    const int health = t.Hero()->health;
    ASSERT_TRUE(t.Level().RunTo(second + 6.0f));
    Input::SetScriptAxis(1.0f);
    ASSERT_TRUE(
        t.Level().Run().RunUntil([&] { return Icicles().size() < icicles.size() - 1; }, 120));
    Input::SetScriptAxis(0.0f);
    EXPECT_EQ(t.Hero()->health, health);
}

TEST(TerrainTest, LavaKillsLikeSpikes) {
    // Lava Planet 1: its first lava pit lies after the first fight.
    Terrain t(2, 1);
    ASSERT_TRUE(t.Open());
    Object* lava = nullptr;
    for (Object* o : SceneManager::FindObjectsWithTag("Spikes"))
        if (o->name == "Lava") lava = o;
    ASSERT_NE(lava, nullptr);
    bool died = false;
    Subscription s = Player::PlayerDiedFromSpikes.Subscribe([&] { died = true; });
    t.Hero()->GetObject().transform.SetPosition({lava->transform.Position().x, -2.0f});
    t.Body()->SetVelocity({});
    ASSERT_TRUE(t.Level().Run().RunUntil([&] { return died; }, 120));
    EXPECT_TRUE(t.Level().Controller()->diedFromSpikes);
}

}  // namespace
