#pragma once
#include <string>

#include "actors/Player.h"
#include "actors/audio/AudioOutput.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UiSystem.h"
#include "support/GameStateFixture.h"

/// A small level built in the test: the game state, a camera, a floor on layer "Floor" at
/// y = 0 (its top) and the hero from its template standing on it.
class ActorScene : public GameStateFixture {
  protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        PhysicsWorld::Instance().ResetSettings();
        Input::Reset();
        UiSystem::Reset();
        Screen::SetSize(1280, 720);
        AudioOutput::Current().ClearHistory();
    }
    void TearDown() override {
        Input::Reset();
        UiSystem::Reset();
        GameStateFixture::TearDown();
        PhysicsWorld::Instance().ResetSettings();
    }

    /// A static floor whose top is at y = top, from x0 to x1.
    Object* Floor(float x0, float x1, float top = 0.0f) {
        Object* o = Object::Create("Floor");
        o->layer = Layers::NameToLayer("Floor");
        o->transform.localPosition = {(x0 + x1) * 0.5f, top - 0.5f};
        o->AddComponent<BoxCollider2D>()->SetSize({x1 - x0, 1.0f});
        return o;
    }
    Camera* MainCamera(Vec2 at = {0.0f, 2.5f}) {
        Object* o = Object::Create("Main Camera");
        o->transform.localPosition = at;
        auto* cam = o->AddComponent<Camera>();
        cam->orthographicSize = 7.0f;
        return cam;
    }
    /// The hero from its template, named and given health as the level does.
    Player* Hero(Vec2 at = {0.0f, 1.5f}) {
        Object* o = Object::Instantiate(PlayerPrefab(), nullptr, at);
        o->name = "Player";
        Player* p = o->GetComponent<Player>();
        p->health = p->totalHealth = game_->GetPlayerHealth();
        return p;
    }
    /// Runs until the hero has landed and may jump twice.
    bool Landed(Player* p, int maxFrames = 600) {
        return RunUntil(
            [p] {
                return p->playerReady && p->IsGrounded() && p->AllowedJumps() == 2 &&
                       std::abs(p->Body()->Velocity().y) < 0.01f;
            },
            maxFrames);
    }
    /// Runs frames until `seconds` of game time have passed.
    void Seconds(double seconds) {
        double end = Time::time + seconds;
        RunUntil([end] { return Time::time >= end - 1e-9; }, 100000);
    }
};
