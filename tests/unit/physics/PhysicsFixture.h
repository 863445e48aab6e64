#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

/// Writes every contact callback it receives as "<id> <Kind> <other object's name>".
struct ContactProbe : Component {
    ContactProbe(std::vector<std::string>* log, std::string id) : log(log), id(std::move(id)) {}
    void OnTriggerEnter2D(Collider2D& other) override { Add("TriggerEnter", other); }
    void OnTriggerExit2D(Collider2D& other) override { Add("TriggerExit", other); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Add("CollisionEnter", *c.collider);
        enters.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", *c.collider); }
    void Add(const char* kind, Collider2D& other) {
        log->push_back(id + " " + kind + " " + other.GetObject().name);
    }
    std::vector<std::string>* log;
    std::string id;
    std::vector<Collision2D> enters;
};

/// A stepped engine at exactly one physics step per frame (0.02 s), an empty scene and
/// default physics settings; everything is torn down after each test.
class PhysicsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine_ = std::make_unique<Engine>(std::make_unique<SteppedClock>(0.02));
        SceneManager::CreateEmptyScene("Test");
        PhysicsWorld::Instance().ResetSettings();
    }
    void TearDown() override {
        SceneManager::Shutdown();
        engine_.reset();
        Time::Reset();
        PhysicsWorld::Instance().ResetSettings();
    }
    void Frames(int n) { engine_->RunFrames(n); }

    /// A box object at a position; with a body of the given type unless static.
    Object* MakeBox(const std::string& name, Vec2 position, Vec2 size, bool withBody,
                    Rigidbody2D::BodyType type = Rigidbody2D::BodyType::Dynamic,
                    bool trigger = false) {
        Object* o = Object::Create(name);
        o->transform.localPosition = position;
        if (withBody) o->AddComponent<Rigidbody2D>()->SetType(type);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize(size);
        box->SetTrigger(trigger);
        return o;
    }
    ContactProbe* Probe(Object* o, const std::string& id) {
        return o->AddComponent<ContactProbe>(&log_, id);
    }

    std::unique_ptr<Engine> engine_;
    std::vector<std::string> log_;
};
