#pragma once

/// The hero figure's animation states, numbered as the character kit numbers them.
enum class CharacterState {
    Ready = -2,
    Idle = 0,
    Run = 2,
    Jump = 3,
    DeathB = 6,
};
