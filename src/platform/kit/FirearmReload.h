#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

/// The kit's reload: plays the character's reload clip (whose events "ClipOut", "ClipIn" and
/// "Load" the firearm turns into sounds) and reports Reloading while it runs. Sits on the
/// figure's "Weapon" object.
class FirearmReload : public Component {
  public:
    /// True from the start of a reload until its clip has played out.
    bool Reloading = false;
    /// The character clip played for a reload.
    std::string clipName = "Reload";
    /// Seconds a reload takes when the kit has no clip of that name.
    float fallbackLength = 1.0f;

    /// Reloads: await it from a routine (co_await reload->ReloadRoutine()); it ends when the
    /// clip has played out, in game time.
    Routine ReloadRoutine();
};
