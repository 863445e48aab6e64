#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

/// The 32 object layers by name. Object::layer holds the index; physics queries take a mask
/// with bit i set for layer i. The names the game relies on are fixed at their indices
/// ("Default" 0, "Floor" 1, "Player" 2, "Enemy" 3, "Projectile" 4, "EnemyProjectile" 5,
/// "Loot" 6, "Trigger" 7, "UI" 8, "Bullet" 31 for the hero's bullets); content may name the
/// free ones with SetName.
class Layers {
  public:
    static constexpr int kCount = 32;
    /// A mask with every layer in it.
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// The index of a named layer, or -1 (with one warning line) when no layer has that name.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    /// A mask of the named layers; unknown names add nothing (and warn).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// The mask bit of one layer index (0 for an index outside 0..31).
    static constexpr uint32_t Bit(int layer) {
        return layer >= 0 && layer < kCount ? (1u << layer) : 0u;
    }
    /// Names a layer (content set-up). An out-of-range index is refused with a warning.
    static void SetName(int layer, std::string name);
    /// Back to the built-in names (tests).
    static void ResetNames();
};
