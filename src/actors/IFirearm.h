#pragma once

class Transform;

/// What the hero needs of the firearm in its hand: the muzzle it aims with and the trigger
/// flags it holds down while a target is in view. The firearm component on the hero's arm
/// implements it; without one the hero aims the bare arm and fires nothing.
class IFirearm {
  public:
    virtual ~IFirearm() = default;
    /// The muzzle: bullets start here and fly along its right axis.
    virtual Transform* FireTransform() const = 0;
    /// Sets the firearm's FireButtonDown and FireButtonPressed.
    virtual void SetFireButtons(bool fireButtonDown, bool fireButtonPressed) = 0;
};
