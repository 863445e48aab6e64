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

bool Overlap(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x < b.max.x - kSkin && b.min.x < a.max.x - kSkin && a.min.y < b.max.y - kSkin &&
           b.min.y < a.max.y - kSkin;
}
}  // namespace

bool LevelReader::Read(const PlayController& level) {
    Object* grid = level.grid.Get();
    if (!grid || !level.tilemap) return false;
    Object* tiles = grid->transform.GetChild(0);
    auto* collider = tiles ? tiles->GetComponent<TilemapCollider2D>() : nullptr;
    if (!collider) return false;
    map_ = level.tilemap;
    origin_ = collider->GridOrigin();
    cell_ = map_->CellSize();
    floorY_ = origin_.y - cell_.y;
    portalX_ = level.portalPositionX;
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

Bounds2D LevelReader::PlatformAt(const Platform& p, float after) {
    // The platform's own rule: straight at the target, and back once within 0.1 of it.
    Vec2 at = p.local, target = p.target;
    float travel = p.speed * after;
    for (int legs = 0; travel > 0.0f && legs < 64; ++legs) {
        const float d = Vec2::Distance(at, target);
        if (d > travel) {
            at = at + (target - at) * (travel / d);
            break;
        }
        travel -= d;
        at = target;
        target = (target - p.position1).LengthSquared() < 1e-10f ? p.position2 : p.position1;
        if (Vec2::Distance(p.position1, p.position2) < 1e-4f) break;
    }
    return p.box.Translated(p.parentOrigin + at + p.offset - p.box.Center());
}

bool LevelReader::CellSolid(int cx, int cy) const {
    return map_ && map_->IsSolid(cx, cy);
}

void LevelReader::CellSpan(const Bounds2D& box, int& x0, int& x1, int& y0, int& y1) const {
    x0 = static_cast<int>(std::floor((box.min.x + kSkin - origin_.x) / cell_.x));
    x1 = static_cast<int>(std::floor((box.max.x - kSkin - origin_.x) / cell_.x));
    y0 = static_cast<int>(std::floor((box.min.y + kSkin - origin_.y) / cell_.y));
    y1 = static_cast<int>(std::floor((box.max.y - kSkin - origin_.y) / cell_.y));
}

bool LevelReader::HitsSolid(const Bounds2D& box, float after) const {
    for (const Platform& p : platforms_)
        if (Overlap(box, PlatformAt(p, after))) return true;
    if (!map_) return false;
    int x0, x1, y0, y1;
    CellSpan(box, x0, x1, y0, y1);
    for (int cy = y0; cy <= y1; ++cy)
        for (int cx = x0; cx <= x1; ++cx)
            if (CellSolid(cx, cy)) return true;
    return false;
}

bool LevelReader::HitsHazard(const Bounds2D& box) const {
    for (const Bounds2D& h : hazards_)
        if (Overlap(box, h)) return true;
    return false;
}

float LevelReader::SupportTop(const Bounds2D& box, float after) const {
    float top = box.min.y;
    for (const Platform& p : platforms_) {
        const Bounds2D b = PlatformAt(p, after);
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
