/*
 * Puts a rigged kit character and a PlayerAppearance on the parent, then hands the appearance the
 * shared weapon and look records and the character it works on.
 */
#include "content/looks/HeroFigure.h"

#include "content/ContentRecords.h"
#include "looks/PlayerAppearance.h"
#include "platform/kit/Character.h"

void BuildHeroFigure(Object& parent) {
    auto* character = parent.AddComponent<Character>();
    character->EnsureRig();
    auto* appearance = parent.AddComponent<PlayerAppearance>();
    const GameRecords& records = ContentRecords::Get();
    appearance->weaponsCollection = records.weapons;
    appearance->looksCollection = records.looks;
    appearance->character = character;
}
