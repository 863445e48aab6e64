#pragma once

/// The monster kit's state numbers, the values of an Animator's "State" parameter.
enum class MonsterState : int {
    Idle = 0,
    Ready = 1,
    Walk = 2,
    Run = 3,
    Jump = 4,
    Climb = 5,
    Death = 9,
    Shoot = 10,
};
