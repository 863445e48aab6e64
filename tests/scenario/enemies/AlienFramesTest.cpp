#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "actors/enemies/EnemyController.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"
#include "support/OffScreenWorld.h"

// Every frame-animated alien drawn for real, one animation frame after another: a key frame
// that squashes the body to nothing makes the alien blink out while it moves.
namespace {

constexpr int kSize = 160;

class AlienFramesTest : public ::testing::Test {
  protected:
    OffScreenWorld world{kSize, kSize};

    /// Pixels of the alien on the black background (every second pixel both ways).
    int Drawn() {
        int n = 0;
        for (int y = 0; y < kSize; y += 2)
            for (int x = 0; x < kSize; x += 2) n += world.At(x, y) == kBlack ? 0 : 1;
        return n;
    }

    /// The alien standing still under a camera that frames it, its controller off (no hero
    /// here) and its health bar hidden so only the body is counted.
    Animator* Stage(const std::string& id) {
        world.AddCamera({0.0f, 1.0f}, 1.6f);
        Object* alien = Object::Instantiate(EnemyPrefab(id));
        alien->GetComponent<EnemyController>()->SetEnabled(false);
        alien->FindChild("HealthBar")->SetActive(false);
        return alien->GetComponent<Animator>();
    }

    /// Plays one animation through once and returns the fewest pixels drawn in each of its
    /// frames (a frame never shown is missing from the map).
    std::map<int, int> PlayThrough(Animator& a, const FrameAnimation& animation) {
        std::map<int, int> fewest;
        const int frames = static_cast<int>(animation.Duration() * 60.0f) + 2;
        for (int i = 0; i < frames; ++i) {
            world.Frame();
            const int f = a.CurrentFrame();
            const int n = Drawn();
            auto it = fewest.find(f);
            if (it == fewest.end())
                fewest[f] = n;
            else
                it->second = std::min(it->second, n);
        }
        return fewest;
    }

    void ExpectEveryFrameDrawn(Animator& a, const FrameAnimation& animation, int rest) {
        SCOPED_TRACE(animation.name);
        const std::map<int, int> fewest = PlayThrough(a, animation);
        for (int f = 0; f < static_cast<int>(animation.frames.size()); ++f) {
            auto it = fewest.find(f);
            ASSERT_NE(it, fewest.end()) << "frame " << f << " never shown";
            EXPECT_GT(it->second, rest / 4) << "frame " << f << " drew " << it->second
                                            << " pixels against " << rest << " at rest";
        }
    }
};

TEST_F(AlienFramesTest, TheChaserIsDrawnInEveryFrameOfItsRunCycle) {
    Animator* a = Stage("enemies/chaser");
    ASSERT_NE(a, nullptr);
    a->SetInteger("State", int(MonsterState::Idle));
    world.Frame();
    const int rest = Drawn();
    ASSERT_GT(rest, 200);
    a->SetInteger("State", int(MonsterState::Run));
    const FrameAnimation& run = a->States().at(int(MonsterState::Run));
    ASSERT_GE(run.frames.size(), 2u);
    // Two passes: the blink came every second frame of the loop.
    ExpectEveryFrameDrawn(*a, run, rest);
    ExpectEveryFrameDrawn(*a, run, rest);
}

TEST_F(AlienFramesTest, EveryFrameAnimatedAlienIsDrawnInEveryFrameOfEveryAnimation) {
    int kinds = 0;
    for (const std::string& id : EnemyPrefabIds()) {
        SCOPED_TRACE(id);
        Animator* a = Stage(id);
        if (!a) {
            SceneManager::Shutdown();
            SceneManager::CreateEmptyScene("Test");
            continue;  // a skeletal boss
        }
        ++kinds;
        a->SetInteger("State", int(MonsterState::Idle));
        world.Frame();
        const int rest = Drawn();
        ASSERT_GT(rest, 200);
        for (const auto& [state, animation] : a->States()) {
            a->SetInteger("State", state);
            ExpectEveryFrameDrawn(*a, animation, rest);
        }
        // The lunge (and every other one-shot) over the walk.
        a->SetInteger("State", int(MonsterState::Walk));
        for (const auto& [trigger, animation] : a->TriggerAnimations()) {
            a->SetTrigger(trigger);
            ExpectEveryFrameDrawn(*a, animation, rest);
        }
        SceneManager::Shutdown();
        SceneManager::CreateEmptyScene("Test");
    }
    EXPECT_GE(kinds, 7);
}

}  // namespace
