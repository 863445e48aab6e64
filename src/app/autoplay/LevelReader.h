#pragma once
#include <memory>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/Bounds2D.h"

class Object;
class PlayController;
class TileMap;

/// What the autoplay bot knows of a level: the terrain's solid cells, the spikes, the moving
/// platforms (where they are now) and the portal. Read from the running level scene.
class LevelReader {
  public:
    /// Reads the level built by the controller; false when it has no terrain yet.
    bool Read(const PlayController& level);
    /// The same from the parts of any level-like scene: its terrain object (child 0 holds
    /// the tile map's collider), the map and the portal's x.
    bool Read(Object* grid, const std::shared_ptr<const TileMap>& map, float portalX);
    /// Refreshes what moves (the platforms).
    void RefreshPlatforms();

    /// True when the box overlaps a solid cell, or a platform where it will be `after` seconds
    /// from now (touching edges do not count). `platformInset` trims that much off each end of
    /// the platforms first, so a box over no more than a platform's very end misses it.
    bool HitsSolid(const Bounds2D& box, float after = 0.0f, float platformInset = 0.0f) const;
    /// True when the cell under the box's bottom centre is ice (a "slippery" tile).
    bool IceUnder(const Bounds2D& box) const;
    /// True when the box overlaps spikes.
    bool HitsHazard(const Bounds2D& box) const;
    /// The top of whatever solid the box overlaps from above (the ground to stand on).
    float SupportTop(const Bounds2D& box, float after = 0.0f, float platformInset = 0.0f) const;
    /// How fast the platform the box stands on, `after` seconds from now, moves (a rider goes
    /// along with it); zero on the ground.
    Vec2 CarryAt(const Bounds2D& box, float after) const;
    /// Below this the hero has fallen out of the level.
    float FloorY() const { return floorY_; }
    float PortalX() const { return portalX_; }

  private:
    /// A moving platform: where its box is now and how it shuttles (in its parent's space).
    struct Platform {
        Bounds2D box;
        Vec2 local;
        Vec2 target;
        Vec2 position1;
        Vec2 position2;
        float speed = 0.0f;
        /// Box centre minus the platform's world position.
        Vec2 offset;
        /// World position of the parent's origin (platforms sit under an unmoved grid).
        Vec2 parentOrigin;
    };
    /// The platform's box `after` seconds from now, `inset` trimmed off each end.
    static Bounds2D PlatformAt(const Platform& p, float after, float inset = 0.0f);
    bool CellSolid(int cx, int cy) const;
    /// The cells a box overlaps (inclusive).
    void CellSpan(const Bounds2D& box, int& x0, int& x1, int& y0, int& y1) const;

    std::shared_ptr<const TileMap> map_;
    Vec2 origin_;
    Vec2 cell_{1.0f, 1.0f};
    std::vector<Bounds2D> hazards_;
    std::vector<Platform> platforms_;
    float floorY_ = -100.0f;
    float portalX_ = 0.0f;
};
