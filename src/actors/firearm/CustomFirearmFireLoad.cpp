// Recoil and the load steps that follow a shot (see CustomFirearmFire.h).
#include <algorithm>
#include <cmath>

#include "actors/firearm/CustomFirearm.h"
#include "actors/firearm/CustomFirearmFire.h"
#include "actors/firearm/EjectedShell.h"
#include "actors/firearm/FirearmAxes.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/kit/Character.h"
#include "platform/kit/FirearmDescription.h"
#include "platform/render/SpriteRenderer.h"

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kRecoilSeconds = 0.05f;
constexpr float kSlideTravel = 0.2f;
// The load steps never take longer than a shot at this rate.
constexpr int kLoadRateFloor = 600;
constexpr int kDrumIdleSprite = 6;
constexpr int kDrumTurnSprite = 7;

// Uses the weapon's rate or 600 a minute, whichever is higher: 300 gives 60 / 600 = 0.1 s, 1200
// gives 0.05 s. For a positive rate the result therefore never exceeds the weapon's own fire
// interval.
double LoadSeconds(const FirearmDescription& p) {
    return 60.0 / std::max(p.FireRateInMinute, kLoadRateFloor);
}
}  // namespace

void CustomFirearmFire::StartRecoil(const FirearmDescription& params) {
    CustomFirearm* firearm = Firearm.Get();
    Transform* muzzle = firearm ? firearm->FireTransform() : nullptr;
    Object* arm = ArmR.Get();
    if (!muzzle || !arm) return;
    // Points forward along the barrel at first; the minus sign on Recoil below turns it backwards.
    Vec2 back = FirearmAxes::Right(*muzzle);
    // localPosition is measured in the parent's space, so the direction is converted first; as it
    // has unit length there, Recoil counts in the parent's units.
    if (Object* parent = arm->transform.Parent())
        back = FirearmAxes::ToLocalDirection(parent->transform, back);
    StartRoutine(OffsetAnimation(arm, back * -params.Recoil, arm->transform.localPosition, true,
                                 kRecoilSeconds));
}

Routine CustomFirearmFire::OffsetAnimation(Ref<Object> target, Vec2 offset, Vec2 origin,
                                           bool spring, float duration) {
    double start = Time::time;
    while (true) {
        // A duration of zero or less gives 2, past the end, so the loop is skipped and the final
        // position is set at once.
        double t = duration > 0.0f ? (Time::time - start) / duration : 2.0;
        if (t > 1.0) break;
        Object* o = target.Get();
        if (!o) co_return;
        // The spring weight follows half a sine wave: 0 at t = 0, 1 at t = 0.5 and back to 0 at t
        // = 1. Without spring it rises evenly.
        float w = spring ? std::sin(kPi * static_cast<float>(t)) : static_cast<float>(t);
        o->transform.localPosition = origin + offset * w;
        co_await NextFrame{};
    }
    // Frames seldom land on t = 1 exactly, so the end position is written outright.
    if (Object* o = target.Get()) o->transform.localPosition = spring ? origin : origin + offset;
}

void CustomFirearmFire::EjectShell() {
    Object* shell = Shell.Get();
    auto* look = shell ? shell->GetComponent<SpriteRenderer>() : nullptr;
    // An empty shell slot (the weapon has no case) throws nothing.
    if (!look || !look->Enabled() || look->sprite.empty()) return;
    // Placed under the template's parent with the same local pose, so it appears exactly over the
    // template; EjectedShell detaches it when it starts.
    Object* clone = Object::Create(shell->name, shell->transform.Parent());
    clone->transform.localPosition = shell->transform.localPosition;
    clone->transform.localRotation = shell->transform.localRotation;
    clone->transform.localScale = shell->transform.localScale;
    clone->layer = shell->layer;
    auto* sprite = clone->AddComponent<SpriteRenderer>();
    sprite->sprite = look->sprite;
    sprite->size = look->size;
    sprite->pivot = look->pivot;
    sprite->color = look->color;
    sprite->sortingOrder = look->sortingOrder;
    auto* flight = clone->AddComponent<EjectedShell>();
    // Out of the port: backwards along the barrel and up, spinning away from the shooter.
    Vec2 back = -FirearmAxes::Right(shell->transform);
    flight->velocity = back * Random::Range(1.5f, 2.5f) + Vec2{0.0f, Random::Range(3.0f, 4.5f)};
    flight->angularVelocity = back.x < 0.0f ? 720.0f : -720.0f;
    clone->SetActive(true);
}

Routine CustomFirearmFire::ShellEjection(double startTime) {
    const FirearmDescription* params = Params();
    if (!params) {
        // An early exit must clear _fire too, or Loading would stay true and no further shot would
        // get through.
        _fire = false;
        co_return;
    }
    EjectShell();
    // A hand-loaded weapon matches the slide to its load animation; a length of 0 skips the
    // movement and frees the next shot at once.
    double duration = params->AutomaticLoad ? LoadSeconds(*params) : params->LoadAnimation.length;
    while (duration > 0.0) {
        double t = (Time::time - startTime) / duration;
        if (t > 1.0) break;
        // The slide runs back along its local x axis and returns: 0 at t = 0, -0.2 at t = 0.5 and
        // 0 again at t = 1.
        if (Object* slide = Slide.Get())
            slide->transform.localPosition = {kSlideTravel * std::sin(-kPi * static_cast<float>(t)),
                                              0.0f};
        co_await NextFrame{};
    }
    _fire = false;
    // An automatic weapon still firing leaves the slide where the next shot takes it.
    params = Params();
    bool keepSlide = params && params->AutomaticFire && FireButtonPressed;
    if (!keepSlide)
        if (Object* slide = Slide.Get()) slide->transform.localPosition = {};
}

Routine CustomFirearmFire::DrumRotation() {
    const FirearmDescription* params = Params();
    if (!params) {
        _fire = false;
        co_return;
    }
    auto setSlideSprite = [this](int index) {
        ::Character* c = Character.Get();
        Object* slide = Slide.Get();
        auto* r = slide ? slide->GetComponent<SpriteRenderer>() : nullptr;
        if (!c || !r) return;
        const std::vector<KitSprite>& sprites = c->FirearmSprites();
        // A marker or an index past the end leaves the sprite as it is, so a weapon with a shorter
        // sprite list keeps its present picture.
        if (index >= static_cast<int>(sprites.size()) || sprites[index].IsMarker()) return;
        r->sprite = sprites[index].path;
        r->size = sprites[index].size;
        r->pivot = sprites[index].pivot;
    };
    setSlideSprite(kDrumTurnSprite);
    // The turned sprite shows for half the load time: 0.05 s at 600 rounds a minute or fewer.
    co_await WaitForSeconds{0.5 * LoadSeconds(*params)};
    setSlideSprite(kDrumIdleSprite);
    _fire = false;
}

Routine CustomFirearmFire::LampBlink() {
    const FirearmDescription* params = Params();
    if (!params) {
        _fire = false;
        co_return;
    }
    auto setSlideColor = [this](std::optional<Color> colour) {
        Object* slide = Slide.Get();
        auto* r = slide ? slide->GetComponent<SpriteRenderer>() : nullptr;
        if (r && colour) r->color = *colour;
    };
    setSlideColor(params->GetMetaColor("LampFire"));
    co_await WaitForSeconds{LoadSeconds(*params)};
    // Read again because the firearm or its record may have changed or gone during the wait.
    params = Params();
    if (params) setSlideColor(params->GetMetaColor("LampReady"));
    _fire = false;
}
