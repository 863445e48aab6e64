#pragma once

namespace ChooseYourHero {
/// The ready-made heroes of the first-run choice.
enum class CharacterName : int { Female = 0, Adventurer = 1, Evil = 2 };
}  // namespace ChooseYourHero
