/*
 * Gives the parent a rigged kit character and an appearance that holds it, the shared records and
 * the hero's name, then returns that appearance, which stays a component of the parent, for the
 * caller to wire up.
 */
#include "content/looks/ReadyMadeHero.h"

#include "content/ContentRecords.h"
#include "looks/CharacterAppearance.h"
#include "platform/kit/Character.h"

ChooseYourHero::CharacterAppearance* BuildReadyMadeHero(Object& parent,
                                                        ChooseYourHero::CharacterName name) {
    auto* character = parent.AddComponent<Character>();
    character->EnsureRig();
    auto* appearance = parent.AddComponent<ChooseYourHero::CharacterAppearance>();
    const GameRecords& records = ContentRecords::Get();
    appearance->weaponsCollection = records.weapons;
    appearance->looksCollection = records.looks;
    appearance->character = character;
    appearance->characterName = name;
    return appearance;
}
