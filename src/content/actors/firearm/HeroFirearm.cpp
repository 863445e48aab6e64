/*
 * Adds the two firearm components to the weapon part of a character's rig and links them to each
 * other and to the parts they work with.
 */
#include "actors/firearm/CustomFirearm.h"
#include "actors/firearm/CustomFirearmFire.h"
#include "content/actors/firearm/FirearmPrefabs.h"
#include "platform/kit/AnimationEvents.h"
#include "platform/kit/Character.h"
#include "platform/kit/FingerTrigger.h"
#include "platform/kit/FirearmReload.h"

CustomFirearm* AddHeroFirearm(Character& character) {
    // Comes before the part lookups, which need the rig in place.
    character.EnsureRig();
    Object* weapon = character.Part("Weapon");
    // Without a weapon part nothing is added and the caller gets null.
    if (!weapon) return nullptr;
    auto* firearm = weapon->AddComponent<CustomFirearm>();
    auto* fire = weapon->AddComponent<CustomFirearmFire>();
    firearm->AnimationEvents = character.GetAnimationEvents();
    firearm->SlideTransform = character.Part("Slide");
    firearm->MagazineTransform = character.Part("Magazine");
    firearm->SetFireTransform(character.FireTransform());
    firearm->Fire = fire;
    firearm->Reload = character.Reload();
    // Stores a lookup rather than a template, so the flash is chosen by whichever id is passed in
    // later.
    firearm->fireMuzzlePrefabs = [](const std::string& id) { return MuzzleFlashPrefab(id); };
    fire->Character = &character;
    fire->Firearm = firearm;
    fire->Finger = character.Finger();
    fire->Slide = character.Part("Slide");
    fire->Forestock = character.Part("Forestock");
    fire->ArmL = character.Part("ArmL");
    fire->ArmR = character.Part("ArmR");
    fire->Shell = character.Part("Shell");
    return firearm;
}
