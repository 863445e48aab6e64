#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Vec2.h"
#include "platform/kit/AnimationClip.h"

/// What kind of gun a firearm is; the number is what data files and saves use.
enum class FirearmType : int {
    Pistol = 0,
    Revolver = 1,
    Submachine = 2,
    Rifle = 3,
    Sniper = 4,
    MachineGun = 5,
    Laser = 6,
    Plasma = 7,
    /// Fires several pellets a shot (its meta "Spread" tells how many).
    Shotgun = 8,
    Launcher = 9,
};

/// What follows a shot: a bolt throwing a shell, a turning drum, or a blinking lamp.
enum class FirearmLoadType : int { Bolt = 0, Drum = 1, Lamp = 2 };

/// The kit's record of one firearm's handling: the numbers a firing component reads, its
/// templates, sounds and load animation, and free key=value extras in Meta. Records live in a
/// FirearmCollection for the whole run; game code may overwrite the numbers in place.
struct FirearmDescription {
    std::string Name;
    FirearmType Type = FirearmType::Rifle;
    FirearmLoadType LoadType = FirearmLoadType::Bolt;
    /// Fires while the trigger is held rather than once per press.
    bool AutomaticFire = false;
    /// Loads the next round by itself right after a shot.
    bool AutomaticLoad = true;
    int FireRateInMinute = 60;
    int MagazineCapacity = 30;
    /// How far the holding arm kicks back, world units.
    float Recoil = 0.05f;
    /// 0..1; 1 shoots dead straight.
    float Accuracy = 1.0f;
    /// Bullet speed, world units a second.
    float MuzzleVelocity = 20.0f;
    /// Muzzle-flash template. The kit's data names it; content supplies the builder.
    Prefab FireMuzzlePrefab;
    /// Bullet template. The kit's data names it; content supplies the builder.
    Prefab ProjectilePrefab;
    /// Sound paths under data/ (empty: silent).
    std::string SoundFire;
    std::string SoundClipIn;
    std::string SoundClipOut;
    std::string SoundLoad;
    std::string SoundPump;
    /// Played after a shot of a weapon that does not load by itself.
    AnimationClip LoadAnimation;
    /// key=value extras (see FirearmMeta).
    std::string Meta;

    /// Meta as a map, parsed now.
    std::map<std::string, std::string> MetaValues() const;
    /// A meta value, or nullopt when the key is missing.
    std::optional<std::string> GetMeta(std::string_view key) const;
    /// A whole-number meta value, or nullopt when missing or not a number.
    std::optional<int> GetMetaInt(std::string_view key) const;
    /// A colour meta value, or nullopt when missing or not a colour.
    std::optional<Color> GetMetaColor(std::string_view key) const;
};
