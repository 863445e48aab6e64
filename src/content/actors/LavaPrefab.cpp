#include <algorithm>
#include <cmath>
#include <string>

#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
// One picture per this much width, so the glow does not stretch across a wide pit.
constexpr float kPieceWidth = 2.56f;
}  // namespace

Prefab LavaPrefab(Vec2 size) {
    return {"Lava", [size](Object& root) {
                const float w = std::max(size.x, 0.25f);
                const float h = std::max(size.y, 0.25f);
                // Lava kills like spikes: the same tag, the same death and respawn.
                root.tag = "Spikes";
                auto* box = root.AddComponent<BoxCollider2D>();
                box->SetSize({w, h * 0.9f});
                box->SetOffset({0.0f, h * 0.45f});
                const int pieces = std::max(1, static_cast<int>(std::lround(w / kPieceWidth)));
                const float piece = w / static_cast<float>(pieces);
                for (int i = 0; i < pieces; ++i) {
                    const float x = -w * 0.5f + piece * (static_cast<float>(i) + 0.5f);
                    ActorArt::Part(&root, "Lava" + std::to_string(i), "lava", {x, 0.0f},
                                   {piece + 0.02f, h}, {0.5f, 0.0f}, 3);
                }
            }};
}
