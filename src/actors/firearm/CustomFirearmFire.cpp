// The firing routine, bullets and muzzle flash (recoil and load steps: CustomFirearmFireLoad.cpp).
#include "actors/firearm/CustomFirearmFire.h"

#include <cmath>
#include <string>

#include "actors/audio/AudioSource.h"
#include "actors/firearm/CustomFirearm.h"
#include "actors/firearm/FirearmAxes.h"
#include "actors/firearm/FirearmSound.h"
#include "actors/firearm/Projectile.h"
#include "actors/firearm/SpriteParticles.h"
#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/kit/Character.h"
#include "platform/kit/FingerTrigger.h"
#include "platform/kit/FirearmDescription.h"
#include "platform/kit/FirearmReload.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/KeyValueStore.h"

namespace {
constexpr float kFireSoundScale = 0.5f;
constexpr double kNoAutoLoadWait = 0.5;
constexpr float kLoadFade = 0.1f;
constexpr int kBulletLayer = 31;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

// Looked up afresh on each call, so the load steps can ask again after a wait; null when the
// firearm is gone or has no record yet.
const FirearmDescription* CustomFirearmFire::Params() const {
    CustomFirearm* firearm = Firearm.Get();
    return firearm ? firearm->Params : nullptr;
}

AudioSource* CustomFirearmFire::Audio() const {
    return audioSource.Get();
}

void CustomFirearmFire::Awake() {
    if (GameController::Instance)
        currentWeaponDamage = GameController::Instance->GetCurrentWeaponDamage();
    AudioSource* source = GetObject().GetComponent<AudioSource>();
    if (!source) source = GetObject().AddComponent<AudioSource>();
    audioSource = source;
    UpdateSoundSettings();
}

void CustomFirearmFire::OnEnable() {
    // A load step stopped with the component can no longer clear the flag.
    _fire = false;
}

void CustomFirearmFire::UpdateSoundSettings() {
    if (AudioSource* source = audioSource.Get())
        source->SetVolume(KeyValueStore::Main().GetFloat("fx_sound", 0.5f));
}

void CustomFirearmFire::ReleaseTrigger() {
    if (::Character* c = Character.Get()) c->SetExpression("Default");
    if (FingerTrigger* f = Finger.Get()) f->Pressed = false;
}

void CustomFirearmFire::Update() {
    ::Character* character = Character.Get();
    const FirearmDescription* params = Params();
    if (!character || !params) return;
    if (character->weaponType != WeaponType::Firearm1H &&
        character->weaponType != WeaponType::Firearm2H)
        return;
    bool trigger = params->AutomaticFire ? FireButtonPressed : FireButtonDown;
    if (trigger)
        StartRoutine(
            FireRoutine());  // most end at once: only one passes the load and interval test
    else if (FireButtonUp)
        ReleaseTrigger();
}

// Runs one attempt at a shot: it ends at once, reloads, or fires and starts the load step. On the
// firing path nothing waits between the tests and the setting of _fire, so two routines started
// close together cannot both shoot.
Routine CustomFirearmFire::FireRoutine() {
    CustomFirearm* firearm = Firearm.Get();
    FirearmDescription* params = firearm ? firearm->Params : nullptr;
    if (!params || params->FireRateInMinute <= 0) co_return;
    FirearmReload* reload = firearm->Reload.Get();
    // At 600 rounds a minute the interval is 60 / 600 = 0.1 s. The far-past starting value of
    // _fireTime lets the first shot through.
    if (_fire || Time::time - _fireTime < 60.0 / params->FireRateInMinute ||
        (reload && reload->Reloading))
        co_return;

    // The test comes before the count goes up: with a capacity of 30 the shots go off at counts 0
    // to 29, and the next attempt finds 30 and reloads instead of firing.
    if (firearm->AmmoShooted == params->MagazineCapacity) {
        ReleaseTrigger();
        // The load step of an automatic weapon may leave the slide part-way while the trigger is
        // held, so it is put back before the reload.
        if (Object* slide = Slide.Get()) slide->transform.localPosition = {};
        if (reload) {
            // The firearm can be destroyed during the reload; the Ref tells so afterwards, where
            // the raw pointer could not.
            Ref<CustomFirearm> keep(firearm);
            co_await reload->ReloadRoutine();
            // The kit's reload does not know this firearm: the count starts afresh here.
            if (CustomFirearm* f = keep.Get()) f->AmmoShooted = 0;
        }
        if (FingerTrigger* f = Finger.Get()) f->Pressed = FireButtonPressed;
        co_return;
    }

    if (FireButtonDown) ReleaseTrigger();
    // Tried again for each shot because SetParams may have run before fireMuzzlePrefabs was set;
    // PlayMuzzleFlash below needs the template.
    firearm->ResolveTemplates();
    _fire = true;
    _fireTime = Time::time;
    firearm->AmmoShooted += 1;

    SpawnBullets(*params);
    PlayMuzzleFlash(*params);
    if (AudioSource* source = audioSource.Get())
        source->PlayOneShot(FirearmSound::Make(params->SoundFire, FirearmSound::Kind::Fire),
                            kFireSoundScale);
    StartRecoil(*params);

    // Copied before the wait, so this routine goes on with the values of the shot just fired,
    // whatever happens to the record meanwhile.
    bool automaticLoad = params->AutomaticLoad;
    FirearmLoadType loadType = params->LoadType;
    std::string loadAnimation = params->LoadAnimation.name;
    // _fire stays set during this pause, so a hand-loaded weapon cannot shoot again before its
    // load step has even begun.
    if (!automaticLoad) co_await WaitForSeconds{kNoAutoLoadWait};
    switch (loadType) {
        case FirearmLoadType::Bolt:
            // Time::time is read after the pause, so the slide's movement starts from its
            // beginning.
            StartRoutine(ShellEjection(Time::time));
            break;
        case FirearmLoadType::Drum:
            StartRoutine(DrumRotation());
            break;
        case FirearmLoadType::Lamp:
            StartRoutine(LampBlink());
            break;
    }
    if (!automaticLoad)
        if (::Character* c = Character.Get()) c->CrossFade(loadAnimation, kLoadFade, 0);
}

int CustomFirearmFire::RifleSortingOrder() const {
    ::Character* c = Character.Get();
    SpriteRenderer* rifle = c ? c->FindRenderer("Rifle") : nullptr;
    return rifle ? rifle->sortingOrder : 0;
}

void CustomFirearmFire::SpawnBullets(const FirearmDescription& params) {
    if (!CreateBullets) return;
    int count = 1;
    if (params.Type == FirearmType::Shotgun) {
        // A value of 0 or less creates no bullet, though the shot still counts and sounds; a
        // missing value falls back to one bullet.
        if (std::optional<int> spread = params.GetMetaInt("Spread")) {
            count = *spread;
            if (count <= 0) return;
        } else {
            Log::Warning("Please add meta to SpriteCollection for " + params.Name +
                         ": 'Spread=N', where N is bullet fraction.");
        }
    }
    CustomFirearm* firearm = Firearm.Get();
    Transform* muzzle = firearm ? firearm->FireTransform() : nullptr;
    if (!muzzle || !params.ProjectilePrefab) return;

    ::Character* character = Character.Get();
    const KitSprite* bulletSprite = character ? character->FindFirearmSprite("Bullet") : nullptr;
    int order = RifleSortingOrder();
    // The axes as drawn already carry the figure's mirroring, which is what the facing sign
    // does for unmirrored axes: a bullet always leaves along the barrel on screen.
    Vec2 right = FirearmAxes::Right(*muzzle);
    Vec2 up = FirearmAxes::Up(*muzzle);
    // Accuracy 1 sends bullets straight; 0.9 gives a swing of 0.1, so the sideways part is at most
    // a tenth of the forward part, about 5.7 degrees.
    float swing = 1.0f - params.Accuracy;

    for (int i = 0; i < count; ++i) {
        // Created under the muzzle to start from its place, then detached with its world position
        // kept, so later movement of the gun does not drag the bullet along.
        Object* bullet = Object::Instantiate(params.ProjectilePrefab, muzzle->Owner(), {});
        bullet->transform.SetParent(nullptr, true);
        if (bulletSprite && !bulletSprite->IsMarker())
            if (auto* sprite = bullet->GetComponent<SpriteRenderer>()) {
                sprite->sprite = bulletSprite->path;
                sprite->size = bulletSprite->size;
                sprite->pivot = bulletSprite->pivot;
            }
        float r = Random::Range(-1.0f, 1.0f);
        float k = Random::Range(0.85f, 1.15f);
        // Each bullet draws its own r and k: with a MuzzleVelocity of 40 the speed along the
        // barrel lies between 34 and 46.
        Vec2 velocity = (right + up * (r * swing)) * (k * params.MuzzleVelocity);
        bullet->transform.SetRotation(std::atan2(velocity.y, velocity.x) * kRadToDeg);
        auto* projectile = bullet->GetComponent<Projectile>();
        Rigidbody2D* body = projectile ? projectile->rigidBody2D.Get() : nullptr;
        if (!body) body = bullet->GetComponent<Rigidbody2D>();
        if (body) body->SetVelocity(velocity);
        if (projectile) {
            projectile->currentWeaponDamage = currentWeaponDamage;
            for (const Ref<Renderable>& r : projectile->Renderers)
                if (Renderable* renderer = r.Get()) renderer->sortingOrder = order;
        }
        bullet->layer = kBulletLayer;
    }
}

void CustomFirearmFire::PlayMuzzleFlash(const FirearmDescription& params) {
    CustomFirearm* firearm = Firearm.Get();
    Transform* muzzle = firearm ? firearm->FireTransform() : nullptr;
    if (!muzzle) return;
    Object* flash = FireMuzzle.Get();
    // One flash object is kept and replayed from shot to shot; a different name means the record
    // now asks for another flash, so the old one goes.
    if (flash && flash->name != params.FireMuzzlePrefab.name) {
        Object::Destroy(flash);
        flash = nullptr;
        FireMuzzle = nullptr;
    }
    if (!flash) {
        if (!params.FireMuzzlePrefab) return;
        flash = Object::Instantiate(params.FireMuzzlePrefab, muzzle->Owner(), {});
        // The next shot compares this name, so it has to match the record's or the flash would be
        // rebuilt.
        flash->name = params.FireMuzzlePrefab.name;
        // Authored facing along the muzzle, so no turn is needed in the plane.
        flash->transform.localRotation = 0.0f;
        // One below the rifle, so the flash is drawn behind it; this is set only when a flash is
        // created.
        int order = RifleSortingOrder() - 1;
        for (Renderable* r : muzzle->Owner()->GetComponentsInChildren<Renderable>(true))
            r->sortingOrder = order;
        FireMuzzle = flash;
    }
    for (SpriteParticles* p : flash->GetComponentsInChildren<SpriteParticles>(true)) p->Play(false);
}
