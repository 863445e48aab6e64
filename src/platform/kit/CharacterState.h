#pragma once

/// The character's animation states; the numbers are the kit's own.
enum class CharacterState : int {
    /// Weapon up, waiting (also the pose while knocked back).
    Ready = -2,
    Relax = -1,
    Idle = 0,
    Walk = 1,
    Run = 2,
    Jump = 3,
    Climb = 4,
    /// Falls forwards.
    DeathF = 5,
    /// Falls backwards.
    DeathB = 6,
};
