/*
 * Keeps one process-wide table of 32 layer names, filled with the built-in ones on first use, and
 * turns names into indices or mask bits by searching it from index 0 up.
 */
#include "platform/physics/Layers.h"

#include <array>

#include "platform/engine/Log.h"

namespace {
std::array<std::string, Layers::kCount> BuiltIn() {
    std::array<std::string, Layers::kCount> n{};
    n[0] = "Default";
    n[1] = "Floor";
    n[2] = "Player";
    n[3] = "Enemy";
    n[4] = "Projectile";
    n[5] = "EnemyProjectile";
    n[6] = "Loot";
    n[7] = "Trigger";
    n[8] = "UI";
    n[31] = "Bullet";
    return n;
}

std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = BuiltIn();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    auto& names = Names();
    // Unnamed layers are passed over, so an empty name finds nothing; a name held by two layers
    // gives the lower index.
    for (int i = 0; i < kCount; ++i)
        if (!names[i].empty() && names[i] == name) return i;
    Log::Warning("Unknown layer name \"" + std::string(name) + "\"");
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name is -1, whose Bit is 0; "Floor" and "Enemy" give 2 | 8 = 10.
    for (std::string_view n : names) mask |= Bit(NameToLayer(n));
    return mask;
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Warning("Layer index " + std::to_string(layer) + " is outside 0..31; name ignored");
        return;
    }
    Names()[layer] = std::move(name);
}

void Layers::ResetNames() {
    Names() = BuiltIn();
}
