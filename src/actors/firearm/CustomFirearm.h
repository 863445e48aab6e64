#pragma once
#include <functional>
#include <string>

#include "actors/IFirearm.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

class AnimationEvents;
#include "actors/audio/AudioSource.h"
#include "looks/IHeroFirearm.h"
class CustomFirearmFire;
class FirearmReload;
struct FirearmDescription;

/// The firearm held by the hero's figure: the kit record of the equipped weapon (`Params`,
/// whose numbers the hero's appearance overwrites with the weapon's statistics), its key
/// transforms, the firing component and the kit's reload. Plays the reload sounds on the
/// figure's animation events "ClipOut", "ClipIn", "Load" and "Pump". The hero holds its
/// trigger through IFirearm; the appearance hands it the record through IHeroFirearm.
class CustomFirearm : public Component, public IFirearm, public IHeroFirearm {
  public:
    /// The figure's animation-event source (reload sounds).
    Ref<::AnimationEvents> AnimationEvents;
    /// The kit record of the equipped weapon; nullptr until the appearance sets it (the
    /// firearm stays silent until then). The record outlives every scene.
    FirearmDescription* Params = nullptr;
    Ref<Object> SlideTransform;
    Ref<Object> MagazineTransform;
    /// The firing component.
    Ref<CustomFirearmFire> Fire;
    /// The kit's reload component.
    Ref<FirearmReload> Reload;
    /// Shots since the last reload.
    int AmmoShooted = 0;
    /// Turns the kit record's muzzle-flash name into its template (content sets it; the kit's
    /// data names templates only).
    std::function<Prefab(const std::string&)> fireMuzzlePrefabs;

    /// Makes the record the firearm's Params (the kit record itself, read from then on).
    void SetParams(FirearmDescription* params) override;
    /// Gives Params its muzzle-flash template when it has only the name; harmless when done.
    void ResolveTemplates();

    /// The muzzle: bullets start here and fly along its right axis.
    Transform* FireTransform() const override;
    void SetFireTransform(Object* muzzle) { fireTransform_ = muzzle; }
    /// Sets the firing component's FireButtonDown and FireButtonPressed.
    void SetFireButtons(bool fireButtonDown, bool fireButtonPressed) override;

    /// Where the reload sounds play (added to the object when missing).
    AudioSource* Audio() const { return audioSource_.Get(); }
    /// Plays the sound of a named animation event; other names are ignored.
    void OnAnimationEvent(const std::string& eventName);

    /// Re-reads the effects volume "fx_sound" (handler of the sound-settings change).
    void UpdateSoundSettings();

    void Start() override;
    void OnDestroy() override;

  private:
    Ref<Object> fireTransform_;
    Ref<AudioSource> audioSource_;
    Subscription animationEvents_;
};
