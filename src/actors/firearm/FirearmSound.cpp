/*
 * Builds the clip for a weapon sound by choosing a set of numbers by kind and shifting some of
 * them by a value hashed from the name.
 */
#include "actors/firearm/FirearmSound.h"

#include <functional>

AudioClip FirearmSound::Make(const std::string& name, Kind kind) {
    if (name.empty()) return {};
    // A stable 0..1 from the name: the same gun always sounds the same.
    float v = static_cast<float>(std::hash<std::string>{}(name) % 1000u) / 1000.0f;
    switch (kind) {
        case Kind::Fire:
            // v runs from 0 to 0.999, so 420 + 260 * v stays between 420 and just under 680.
            return {name, 420.0f + 260.0f * v, 70.0f + 40.0f * v, 0.12f, true, "sounds/shot.ogg"};
        case Kind::ClipIn:
            return {name, 1500.0f + 300.0f * v, 900.0f, 0.05f, true, ""};
        case Kind::ClipOut:
            return {name, 900.0f + 200.0f * v, 1400.0f, 0.05f, true, ""};
        case Kind::Load:
            return {name, 700.0f + 200.0f * v, 350.0f, 0.08f, true, ""};
        case Kind::Pump:
            return {name, 260.0f + 80.0f * v, 520.0f, 0.14f, false, ""};
    }
    return {};
}
