/*
 * Builds a strip of spikes of the requested width, with one solid box for the whole strip and the
 * picture repeated across it in equal tiles.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/actors/ActorArt.h"
#include "content/actors/ActorPrefabs.h"
#include "platform/physics/BoxCollider2D.h"

namespace {
constexpr float kSpikeHeight = 0.66f;
constexpr float kTileWidth = 1.0f;
}  // namespace

Prefab SpikesPrefab(float width) {
    return {"Spikes", [width](Object& root) {
                float w = std::max(width, 0.25f);
                root.tag = "Spikes";
                // A solid collider: the hero dies on the physical contact.
                auto* box = root.AddComponent<BoxCollider2D>();
                box->SetSize({w, kSpikeHeight * 0.8f});
                box->SetOffset({0.0f, kSpikeHeight * 0.4f});
                // Rounds to whole tiles, then stretches them to fill the width: 2.6 gives 3 tiles
                // of about 0.867. A width of 0.25 rounds to 0, and the lower bound of 1 keeps the
                // division below defined.
                int tiles = std::max(1, static_cast<int>(std::lround(w / kTileWidth)));
                float tile = w / static_cast<float>(tiles);
                for (int i = 0; i < tiles; ++i) {
                    float x = -w * 0.5f + tile * (static_cast<float>(i) + 0.5f);
                    ActorArt::Part(&root, "Spike" + std::to_string(i), "spikes", {x, 0.0f},
                                   {tile, kSpikeHeight}, {0.5f, 0.0f}, 3);
                }
            }};
}
