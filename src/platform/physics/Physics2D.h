#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/Layers.h"
#include "platform/physics/RaycastHit2D.h"

class Collider2D;

/// The game's door to the physics world: settings and queries. Queries see the world as of
/// the last step (plus bodies and shapes committed since), skip triggers unless
/// SetQueriesHitTriggers(true) is set, and never see fast trigger bodies. A ray that starts
/// inside a shape does not hit that shape. Main thread only.
class Physics2D {
  public:
    /// World gravity in units per second squared; default (0, -9.81).
    static Vec2 Gravity();
    static void SetGravity(Vec2 gravity);

    /// Makes layers a and b pass through each other (or meet again with ignore = false), for
    /// Box2D bodies and fast triggers alike. Symmetric.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);

    /// Whether ray casts and overlap queries report triggers; default false.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// The first collider on layerMask along the ray from origin in direction (any length,
    /// not zero) within distance.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                uint32_t layerMask = Layers::kAllLayers);
    /// A collider on layerMask overlapping the circle, or nullptr.
    static Collider2D* OverlapCircle(Vec2 point, float radius,
                                     uint32_t layerMask = Layers::kAllLayers);
    /// Every collider on layerMask overlapping the circle.
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     uint32_t layerMask = Layers::kAllLayers);
    /// A collider on layerMask overlapping the box (centre, size, angle in degrees), or nullptr.
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                  uint32_t layerMask = Layers::kAllLayers);
    /// Every collider on layerMask overlapping the box.
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  uint32_t layerMask = Layers::kAllLayers);
};
