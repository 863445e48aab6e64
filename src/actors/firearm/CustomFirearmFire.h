#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vec2.h"

#include "actors/audio/AudioSource.h"
class Character;
class CustomFirearm;
class FingerTrigger;
struct FirearmDescription;

/// The firearm's trigger logic. While the trigger flag that applies is held it starts one
/// firing routine a frame; a routine shoots only when the previous shot's load step is over,
/// the fire interval (60 / FireRateInMinute s) has passed and no reload runs. A shot creates
/// the bullets (with spread from Accuracy and speed from MuzzleVelocity), plays the muzzle
/// flash and the fire sound, kicks the right arm back and then runs the load step of the
/// weapon's LoadType: the bolt throws a shell, the drum turns, the lamp blinks.
class CustomFirearmFire : public Component {
  public:
    /// The kit character holding the weapon (weapon type, sprites, expression, animator).
    Ref<::Character> Character;
    Ref<CustomFirearm> Firearm;
    /// The kit's finger on the trigger.
    Ref<FingerTrigger> Finger;
    Ref<Object> Slide;
    Ref<Object> Forestock;
    Ref<Object> ArmL;
    /// Kicked back along the barrel by each shot.
    Ref<Object> ArmR;
    /// An inactive shell used as the template of every ejected case.
    Ref<Object> Shell;
    /// The muzzle-flash object now under the muzzle, or none.
    Ref<Object> FireMuzzle;
    /// False makes shots without bullets.
    bool CreateBullets = true;
    /// Damage of each bullet; read from the game state when created, doubled by a start bonus.
    int currentWeaponDamage = 0;
    /// Trigger flags set from outside (the hero holds the first two while it has a target).
    bool FireButtonDown = false;
    bool FireButtonPressed = false;
    bool FireButtonUp = false;

    /// True while a shot's load step runs (no new shot until it ends).
    bool Loading() const { return _fire; }
    /// Game time of the last shot.
    double LastFireTime() const { return _fireTime; }
    /// The source the fire sound plays on (on this object).
    AudioSource* Audio() const;

    /// Re-reads the effects volume "fx_sound" (handler of the sound-settings change).
    void UpdateSoundSettings();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    Routine FireRoutine();
    void SpawnBullets(const FirearmDescription& params);
    void PlayMuzzleFlash(const FirearmDescription& params);
    void StartRecoil(const FirearmDescription& params);
    void ReleaseTrigger();
    int RifleSortingOrder() const;
    /// Moves target from origin by offset and back (spring) or to origin + offset.
    Routine OffsetAnimation(Ref<Object> target, Vec2 offset, Vec2 origin, bool spring,
                            float duration);
    Routine ShellEjection(double startTime);
    Routine DrumRotation();
    Routine LampBlink();
    void EjectShell();
    const FirearmDescription* Params() const;

    bool _fire = false;
    double _fireTime = -1.0e9;  // never fired
    Ref<AudioSource> audioSource;
};
