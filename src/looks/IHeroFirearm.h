#pragma once

struct FirearmDescription;

/// What the hero's firearm offers the appearance code: a place for the kit record it fires
/// with. The firearm component implements it; appearances reach it through their
/// `customFirearm` field.
class IHeroFirearm {
  public:
    virtual ~IHeroFirearm() = default;
    /// The equipped weapon's description, which the firearm keeps and reads from then on
    /// (the kit record itself, so changes to it reach the firearm); nullptr clears it.
    virtual void SetParams(FirearmDescription* params) = 0;
};
