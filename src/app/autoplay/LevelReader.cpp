/*
 * Answers questions about where a box may stand or move in a level. Read copies the terrain's
 * geometry and the spikes' boxes, and RefreshPlatforms samples the platforms afresh. The const
 * queries then test a box against the tile cells, the spikes, or the platforms moved ahead by
 * PlatformAt. Times called `after` count from the last platform refresh, so that refresh has to
 * come before the queries of a new frame. Until a Read succeeds there is no map, and the cell
 * tests find nothing.
 */
#include "app/autoplay/LevelReader.h"

#include <algorithm>
#include <cmath>

#include "actors/MovingPlatform.h"
#include "level/PlayController.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/tilemap/TileMap.h"

namespace {
// Shapes that only touch are not in each other's way.
constexpr float kSkin = 0.01f;
// A platform turns back this close to its end point; the game runs 60 frames a second.
constexpr float kArrival = 0.1f;
constexpr float kFrame = 1.0f / 60.0f;

// Both axes must overlap by more than kSkin. A right edge at 1.005 against a left edge at 1.0 is
// no hit, since 1.0 < 0.995 is false; a box resting on the ground therefore does not collide with
// it.
bool Overlap(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x < b.max.x - kSkin && b.min.x < a.max.x - kSkin && a.min.y < b.max.y - kSkin &&
           b.min.y < a.max.y - kSkin;
}
}  // namespace

bool LevelReader::Read(const PlayController& level) {
    return Read(level.grid.Get(), level.tilemap, level.portalPositionX);
}

// The checks come before the first assignment, so a false return leaves the previously read level
// in place.
bool LevelReader::Read(Object* grid, const std::shared_ptr<const TileMap>& map, float portalX) {
    if (!grid || !map) return false;
    Object* tiles = grid->transform.GetChild(0);
    auto* collider = tiles ? tiles->GetComponent<TilemapCollider2D>() : nullptr;
    if (!collider) return false;
    map_ = map;
    origin_ = collider->GridOrigin();
    cell_ = map_->CellSize();
    // One cell below the grid's origin: an origin at y = -5 with cells 1 high gives -6.
    floorY_ = origin_.y - cell_.y;
    portalX_ = portalX;
    // Spike boxes are taken once here and RefreshPlatforms leaves them alone, so spikes are
    // treated as standing still.
    hazards_.clear();
    for (Object* spikes : SceneManager::FindObjectsWithTag("Spikes"))
        if (auto* box = spikes->GetComponent<BoxCollider2D>()) hazards_.push_back(box->Bounds());
    RefreshPlatforms();
    return true;
}

void LevelReader::RefreshPlatforms() {
    platforms_.clear();
    Scene* scene = SceneManager::ActiveScene();
    if (!scene) return;
    for (auto* platform : scene->FindObjectsOfType<Game::Environment::MovingPlatform>()) {
        auto* box = platform->GetObject().GetComponent<BoxCollider2D>();
        if (!box) continue;
        const Transform& t = platform->GetTransform();
        Platform p;
        // The box is in world space while the path points are in the parent's space; offset and
        // parentOrigin bridge the two in PlatformAt. Taking the parent's origin as a plain
        // difference needs a parent without rotation or scale.
        p.box = box->Bounds();
        p.local = t.localPosition;
        p.target = platform->TargetPosition();
        p.position1 = platform->position1;
        p.position2 = platform->position2;
        p.speed = platform->speed;
        p.offset = p.box.Center() - t.Position();
        p.parentOrigin = t.Position() - t.localPosition;
        platforms_.push_back(p);
    }
}

Bounds2D LevelReader::PlatformAt(const Platform& p, float after, float inset) {
    // The platform's own rule: straight at the target, and back once within 0.1 of it. It
    // moves a frame's step at a time, so it turns on average half a step inside that.
    const float turnShort = std::max(0.0f, kArrival - 0.5f * p.speed * kFrame);
    Vec2 at = p.local, target = p.target;
    float travel = p.speed * after;
    // A leg already inside the turning distance uses up no travel, so the cap is what guarantees
    // an end.
    for (int legs = 0; travel > 0.0f && legs < 64; ++legs) {
        const float toTarget = Vec2::Distance(at, target);
        const float d = toTarget > turnShort ? toTarget - turnShort : 0.0f;
        if (d > travel) {
            at = at + (target - at) * (travel / toTarget);
            break;
        }
        travel -= d;
        // Skipped when the platform is already on its target, where the division would be by zero.
        if (toTarget > 1e-9f) at = at + (target - at) * (d / toTarget);
        // A target that is not position1 within a tiny tolerance, whatever it is, is followed by
        // position1.
        target = (target - p.position1).LengthSquared() < 1e-10f ? p.position2 : p.position1;
        if (Vec2::Distance(p.position1, p.position2) < 1e-4f) break;
    }
    Bounds2D b = p.box.Translated(p.parentOrigin + at + p.offset - p.box.Center());
    // Capped at half the width, so a large inset shrinks the box to its centre line instead of
    // swapping its edges.
    const float trim = std::min(inset, 0.5f * (b.max.x - b.min.x));
    b.min.x += trim;
    b.max.x -= trim;
    return b;
}

bool LevelReader::CellSolid(int cx, int cy) const {
    return map_ && map_->IsSolid(cx, cy);
}

void LevelReader::CellSpan(const Bounds2D& box, int& x0, int& x1, int& y0, int& y1) const {
    // The skin keeps a box from x = 2 to 3 in cell 2 alone (origin 0, cells 1 wide); a bare
    // floor(3) would add cell 3. floor also sends -0.5 to cell -1, where a cast would give 0.
    x0 = static_cast<int>(std::floor((box.min.x + kSkin - origin_.x) / cell_.x));
    x1 = static_cast<int>(std::floor((box.max.x - kSkin - origin_.x) / cell_.x));
    y0 = static_cast<int>(std::floor((box.min.y + kSkin - origin_.y) / cell_.y));
    y1 = static_cast<int>(std::floor((box.max.y - kSkin - origin_.y) / cell_.y));
}

bool LevelReader::HitsSolid(const Bounds2D& box, float after, float platformInset) const {
    for (const Platform& p : platforms_)
        if (Overlap(box, PlatformAt(p, after, platformInset))) return true;
    if (!map_) return false;
    int x0, x1, y0, y1;
    CellSpan(box, x0, x1, y0, y1);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            if (CellSolid(cx, cy)) return true;
    return false;
}

bool LevelReader::IceUnder(const Bounds2D& box) const {
    if (!map_) return false;
    // Feet resting exactly on a cell border would floor to the cell above it, so the probe goes
    // 0.05 lower. Only the centre counts for a box straddling two tiles.
    const Vec2 feet{box.Center().x, box.min.y - 0.05f};
    return map_->SolidTileFlag(static_cast<int>(std::floor((feet.x - origin_.x) / cell_.x)),
                               static_cast<int>(std::floor((feet.y - origin_.y) / cell_.y)),
                               "slippery");
}

bool LevelReader::HitsHazard(const Bounds2D& box) const {
    for (const Bounds2D& h : hazards_)
        if (Overlap(box, h)) return true;
    return false;
}

float LevelReader::SupportTop(const Bounds2D& box, float after, float platformInset) const {
    // Starting from the box's own bottom means a box that overlaps nothing gets that bottom back;
    // otherwise the highest top wins.
    float top = box.min.y;
    for (const Platform& p : platforms_) {
        const Bounds2D b = PlatformAt(p, after, platformInset);
        if (Overlap(box, b)) top = std::max(top, b.max.y);
    }
    if (!map_) return top;
    int x0, x1, y0, y1;
    CellSpan(box, x0, x1, y0, y1);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            if (CellSolid(cx, cy)) top = std::max(top, origin_.y + (cy + 1) * cell_.y);
    return top;
}

// Measures velocity as the platform's movement over the next 0.02 s. A turn within that time
// blends both directions. The first platform that matches decides.
Vec2 LevelReader::CarryAt(const Bounds2D& box, float after) const {
    constexpr float kFeetSlack = 0.05f;
    constexpr float kDt = 0.02f;
    for (const Platform& p : platforms_) {
        const Bounds2D b = PlatformAt(p, after);
        // Overlap cannot serve here because a standing box merely touches its platform; the feet
        // may be up to 0.05 above or below the top.
        const bool under = box.min.x < b.max.x - kSkin && b.min.x < box.max.x - kSkin &&
                           std::fabs(box.min.y - b.max.y) <= kFeetSlack;
        if (under) return (PlatformAt(p, after + kDt).Center() - b.Center()) * (1.0f / kDt);
    }
    return {};
}
