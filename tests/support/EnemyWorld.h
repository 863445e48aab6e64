#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "actors/enemies/EnemiesController.h"
#include "actors/enemies/EnemyController.h"
#include "content/actors/ActorPrefabs.h"
#include "content/enemies/EnemyPrefabs.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"

/// A small level for the aliens: a stepped engine at one physics step per frame (0.02 s by
/// default), a 1280 x 720 view with a fixed camera (orthographic size 5), a long floor at y 0,
/// and the real enemy population with the real templates. Torn down after each test.
class EnemyWorld : public ::testing::Test {
  protected:
    explicit EnemyWorld(double frameSeconds = 0.02) : frameSeconds_(frameSeconds) {}

    void SetUp() override {
        Screen::SetSize(1280, 720);
        engine_ = std::make_unique<Engine>(std::make_unique<SteppedClock>(frameSeconds_));
        SceneManager::CreateEmptyScene("Test");
        PhysicsWorld::Instance().ResetSettings();
        Random::Seed(11);
        Object* cam = Object::Create("Main Camera");
        camera_ = cam->AddComponent<Camera>();
        Object* floor = Object::Create("Floor");
        floor->layer = Layers::NameToLayer("Floor");
        floor->transform.localPosition = {0.0f, -0.5f};
        floor->AddComponent<BoxCollider2D>()->SetSize({2000.0f, 1.0f});
        Object* level = Object::Create("Level");
        Object* container = Object::Create("Enemies", level);
        population_ = AddEnemyPopulation(*level, container);
    }
    void TearDown() override {
        SceneManager::Shutdown();
        engine_.reset();
        Time::Reset();
        PhysicsWorld::Instance().ResetSettings();
    }

    void Frames(int n) { engine_->RunFrames(n); }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 2000) {
        return engine_->RunUntil(condition, maxFrames);
    }
    /// Frames for a number of game seconds.
    int FramesFor(double seconds) const { return static_cast<int>(seconds / frameSeconds_ + 0.5); }
    void Seconds(double seconds) { Frames(FramesFor(seconds)); }
    /// Camera width in world units (2 x orthographic size x aspect).
    float CameraWidth() const { return 2.0f * camera_->orthographicSize * camera_->Aspect(); }

    /// One enemy through the population, from a template id, at a position with its patrol
    /// points and the entry's numbers. Start (its first frame) has not run yet.
    EnemyController* Spawn(const std::string& id, Vec2 at, Vec2 wp1, Vec2 wp2, int health = 100,
                           int damage = 10, int coins = 5, std::vector<Vec2> path = {}) {
        LevelParameters level;
        EnemyParameters e;
        e.enemyPrefab.id = id;
        e.transformPosition = at;
        e.wayPoint1Position = wp1;
        e.wayPoint2Position = wp2;
        e.enemyHealth = health;
        e.enemyDamage = damage;
        e.coinLoot = coins;
        e.enemyWaypoints = std::move(path);
        level.enemyParameters.push_back(e);
        population_->InstantiateEnemiesForLevel(level);
        Object* container = population_->enemiesContainer.Get();
        Object* enemy = container->transform.GetChild(container->transform.ChildCount() - 1);
        return enemy->GetComponent<EnemyController>();
    }
    /// An enemy that stays put and never attacks unless told (patrol points on itself).
    EnemyController* SpawnStill(const std::string& id, Vec2 at) {
        EnemyController* e = Spawn(id, at, at, at);
        e->enemyConfig.waitSecondsBetweenShots = 1e9f;
        return e;
    }
    /// The real hero, standing on the floor at x.
    Player* SpawnHero(float x) {
        Object* hero = Object::Instantiate(PlayerPrefab(), nullptr, {x, 1.4f});
        hero->name = "Player";
        Player* p = hero->GetComponent<Player>();
        p->health = p->totalHealth = 1000;
        return p;
    }
    /// Live objects with a name (projectiles are named by the shot that made them).
    std::vector<Object*> Named(const std::string& name) const {
        std::vector<Object*> out;
        for (Object* o : SceneManager::ActiveScene()->RootObjects())
            if (o->name == name && !o->IsDestroyed()) out.push_back(o);
        return out;
    }
    std::vector<Object*> Tagged(const std::string& tag) const {
        return SceneManager::ActiveScene()->FindObjectsWithTag(tag);
    }

    double frameSeconds_;
    std::unique_ptr<Engine> engine_;
    Camera* camera_ = nullptr;
    EnemiesController* population_ = nullptr;
};
