#pragma once
#include <string>
#include <vector>

#include "actors/IDamageable.h"
#include "actors/audio/AudioOutput.h"
#include "actors/firearm/CustomFirearm.h"
#include "actors/firearm/CustomFirearmFire.h"
#include "actors/firearm/Projectile.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "platform/engine/Random.h"
#include "platform/kit/Character.h"
#include "platform/kit/FirearmDescription.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "support/GameStateFixture.h"

/// An enemy stand-in: records every Damage call it gets.
struct TestTarget : Component, IDamageable {
    struct Hit {
        int amount;
        PlayerDamageType type;
        bool byBullet;
    };
    std::vector<Hit> hits;
    void Damage(int damageAmount, PlayerDamageType damageType,
                const Transform& colliderTransform) override {
        bool byBullet =
            colliderTransform.Owner() && colliderTransform.Owner()->GetComponent<Projectile>();
        hits.push_back({damageAmount, damageType, byBullet});
    }
};

/// Records the names of the objects whose colliders entered this object's.
struct EnterProbe : Component {
    std::vector<std::string> entered;
    void OnTriggerEnter2D(Collider2D& other) override { entered.push_back(other.GetObject().name); }
};

/// A small firing range: the game state, a kit figure tagged "Player" holding a test gun with
/// the real firearm components and bullet templates, and helpers for walls and targets.
class FirearmScene : public GameStateFixture {
  protected:
    static constexpr const char* kFireSound = "sounds/test_shot";

    void SetUp() override {
        GameStateFixture::SetUp();
        PhysicsWorld::Instance().ResetSettings();
        AudioOutput::Current().ClearHistory();
        Random::Seed(424242);
        gun_ = GunGroup();
        params_ = Rifle();
    }
    void TearDown() override {
        GameStateFixture::TearDown();
        PhysicsWorld::Instance().ResetSettings();
    }

    /// A gun laid out like the kit's: entries 6 and 7 are the drum's slide pictures.
    static SpriteGroup GunGroup() {
        SpriteGroup g;
        g.name = g.id = "TestGun";
        g.path = "Firearm2H/TestGun";
        auto image = [](const char* name, Vec2 size) {
            KitSprite s;
            s.name = name;
            s.path = std::string("test/") + name + ".svg";
            s.size = size;
            return s;
        };
        auto marker = [](const char* name, Vec2 offset) {
            KitSprite s;
            s.name = name;
            s.offset = offset;
            return s;
        };
        g.sprites = {image("Rifle", {1.2f, 0.4f}),       image("Magazine", {1.2f, 0.4f}),
                     image("Forestock", {1.2f, 0.4f}),   marker("Muzzle", {0.8f, 0.1f}),
                     image("Shell", {0.08f, 0.04f}),     image("Bullet", {0.3f, 0.1f}),
                     image("Slide", {1.2f, 0.4f}),       image("SlideFire", {1.2f, 0.4f}),
                     marker("ShellPort", {0.05f, 0.17f})};
        return g;
    }
    /// An automatic bolt rifle that shoots dead straight, 300 shots a minute.
    static FirearmDescription Rifle() {
        FirearmDescription d;
        d.Name = "TestRifle";
        d.Type = FirearmType::Rifle;
        d.LoadType = FirearmLoadType::Bolt;
        d.AutomaticFire = true;
        d.AutomaticLoad = true;
        d.FireRateInMinute = 300;
        d.MagazineCapacity = 2147483647;
        d.Recoil = 0.05f;
        d.Accuracy = 1.0f;
        d.MuzzleVelocity = 20.0f;
        // As the kit's data gives it: the flash by name; the bullet as the appearance hands it.
        d.FireMuzzlePrefab.name = "muzzle/pulse";
        d.ProjectilePrefab = BulletPrefab("bullets/pr9000");
        d.SoundFire = kFireSound;
        return d;
    }

    /// The figure at a position, facing right (+1) or left (-1), the arm turned by armAngle.
    CustomFirearm* Shooter(Vec2 at = {0.0f, 1.2f}, float facing = 1.0f, float armAngle = 0.0f) {
        Object* root = Object::Create("Player");
        root->tag = "Player";
        root->layer = Layers::NameToLayer("Player");
        root->transform.localPosition = at;
        root->transform.localScale = {facing, 1.0f};
        root->AddComponent<BoxCollider2D>()->SetSize({1.0f, 2.4f});
        character_ = root->AddComponent<Character>();
        character_->Equip(EquipmentPart::Firearm2H, &gun_);
        firearm_ = AddHeroFirearm(*character_);
        firearm_->SetParams(&params_);
        fire_ = firearm_->Fire.Get();
        character_->Arm()->transform.localRotation = armAngle;
        return firearm_;
    }
    void Hold(bool on) { firearm_->SetFireButtons(on, on); }
    Transform& Muzzle() const { return *firearm_->FireTransform(); }

    /// Runs `seconds` of game time with the trigger as it is; the game time of every shot.
    std::vector<double> ShotTimes(double seconds) {
        std::vector<double> times;
        double last = fire_->LastFireTime();
        double end = Time::time + seconds;
        while (Time::time < end) {
            Frames(1);
            if (fire_->LastFireTime() != last) {
                last = fire_->LastFireTime();
                times.push_back(last);
            }
        }
        return times;
    }
    /// Holds the trigger for exactly one shot and lets go.
    void OneShot() {
        int before = firearm_->AmmoShooted;
        Hold(true);
        ASSERT_TRUE(RunUntil([&] { return firearm_->AmmoShooted > before; }, 120));
        Hold(false);
    }

    /// Every bullet in flight or bursting.
    std::vector<Projectile*> Bullets() const {
        return SceneManager::ActiveScene()->FindObjectsOfType<Projectile>();
    }

    /// A static box on layer "Floor".
    Object* Wall(Vec2 center, Vec2 size) {
        Object* o = Object::Create("Wall");
        o->layer = Layers::NameToLayer("Floor");
        o->transform.localPosition = center;
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        return o;
    }
    /// An enemy tagged "Enemy" with a 1 x 2 body and a child "Body" whose sprite is 1.6 high.
    TestTarget* Target(const std::string& name, Vec2 at) {
        Object* o = Object::Create(name);
        o->tag = "Enemy";
        o->layer = Layers::NameToLayer("Enemy");
        o->transform.localPosition = at;
        o->AddComponent<BoxCollider2D>()->SetSize({1.0f, 2.0f});
        Object* body = Object::Create("Body", o);
        body->AddComponent<SpriteRenderer>()->size = {1.0f, 1.6f};
        return o->AddComponent<TestTarget>();
    }

    SpriteGroup gun_;
    FirearmDescription params_;
    Character* character_ = nullptr;
    CustomFirearm* firearm_ = nullptr;
    CustomFirearmFire* fire_ = nullptr;
};
