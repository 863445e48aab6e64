/*
 * Turns a muzzle-flash id into a template with two particle effects: a single still star and a
 * handful of sparks thrown outwards. The table holds what differs between weapons, while lifetimes
 * and speeds are common to all of them.
 */
#include <map>

#include "actors/firearm/SpriteParticles.h"
#include "content/actors/firearm/FirearmArt.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "platform/engine/Log.h"

namespace {
/// What tells one weapon's flash from another's.
struct FlashLook {
    // Becomes the name of the template, while the map key is the id used to find it.
    const char* name;
    float size;
    Color colour;
    int sparks;
    float sparkSpread;
};

// Built on first use and constant afterwards. Several weapons can share a flash by naming the same
// id.
const std::map<std::string, FlashLook>& Looks() {
    static const std::map<std::string, FlashLook> looks = {
        {"muzzle/pulse", {"MuzzlePulse", 0.7f, {0.55f, 0.92f, 1.0f, 1.0f}, 4, 20.0f}},
        {"muzzle/laser", {"MuzzleLaser", 0.55f, {1.0f, 0.35f, 0.35f, 1.0f}, 2, 8.0f}},
        {"muzzle/scatter", {"MuzzleScatter", 0.95f, {1.0f, 0.75f, 0.35f, 1.0f}, 9, 35.0f}},
        {"muzzle/plasma", {"MuzzlePlasma", 0.9f, {0.75f, 0.5f, 1.0f, 1.0f}, 6, 30.0f}},
    };
    return looks;
}

Prefab MakeFlash(const FlashLook& look) {
    return {look.name, [look](Object& root) {
                // The flash itself: one short-lived star along the barrel, just ahead of it.
                Object* flashObject = Object::Create("Flash", &root);
                // The offset follows the size, so a larger flash sits further forward: the scatter
                // flash of 0.95 is moved 0.38 ahead and shrinks to 0.57 as it fades.
                flashObject->transform.localPosition = {look.size * 0.4f, 0.0f};
                auto* flash = flashObject->AddComponent<SpriteParticles>();
                flash->sprite = FirearmArt::Sprite("muzzle_flash");
                flash->burstCount = 1;
                flash->lifetime = 0.06f;
                flash->minSpeed = flash->maxSpeed = 0.0f;
                flash->spreadAngle = 0.0f;
                flash->startSize = look.size;
                flash->endSize = look.size * 0.6f;
                flash->startColor = look.colour;
                flash->endColor = {look.colour.r, look.colour.g, look.colour.b, 0.0f};
                // Sparks thrown forwards.
                Object* sparksObject = Object::Create("Sparks", &root);
                auto* sparks = sparksObject->AddComponent<SpriteParticles>();
                sparks->sprite = FirearmArt::Sprite("spark");
                sparks->burstCount = look.sparks;
                sparks->lifetime = 0.12f;
                sparks->minSpeed = 3.0f;
                sparks->maxSpeed = 6.0f;
                sparks->spreadAngle = look.sparkSpread;
                sparks->startSize = 0.14f;
                sparks->endSize = 0.02f;
                sparks->startColor = look.colour;
                // The sparks whiten as they fade, unlike the star, which keeps its colour.
                sparks->endColor = {1.0f, 1.0f, 1.0f, 0.0f};
            }};
}
}  // namespace

Prefab MuzzleFlashPrefab(const std::string& id) {
    auto it = Looks().find(id);
    if (it == Looks().end()) {
        // No key is empty, so an empty id also ends up here. It counts as "no flash wanted" and
        // returns the empty template without a warning.
        if (!id.empty()) Log::Warning("No muzzle flash template \"" + id + "\"");
        return {};
    }
    return MakeFlash(it->second);
}
