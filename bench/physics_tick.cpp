// Cost of one 0.02 s physics tick: dynamic enemy boxes walking on a tile floor plus fast
// projectiles flying through them, through our physics seam (sync, Box2D step, write-back,
// fast triggers, component callbacks) and through a bare Box2D world holding the same bodies
// (projectiles as dynamic sensors, callbacks as a counting listener). Prints mean and p99 per
// tick, our cost as a ratio of the bare world's, and how the cost grows with 5x the entities.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/TilemapCollider2D.h"
#include "platform/tilemap/TileMap.h"

namespace {
constexpr float kTick = 0.02f;
// Matches the two solid rows Arena writes at the bottom of the map; enemy and projectile starts
// are measured from it, so a change of floor depth has to be made in both places.
constexpr float kFloorTop = 2 * TileMap::kCellSize;
constexpr int kWarmUp = 50;
// Shared by both benchmarks and never reset; Measure takes the difference across its timed loop
// instead.
int64_t callbacks = 0;

// Counts component callbacks, while CountingListener counts Box2D contacts, so the two
// callbacks_per_tick figures need not agree.
struct Receiver : Component {
    void OnTriggerEnter2D(Collider2D&) override { ++callbacks; }
    void OnTriggerExit2D(Collider2D&) override { ++callbacks; }
    void OnCollisionEnter2D(const Collision2D&) override { ++callbacks; }
    void OnCollisionExit2D(const Collision2D&) override { ++callbacks; }
};

struct CountingListener : b2ContactListener {
    void BeginContact(b2Contact*) override { ++callbacks; }
    void EndContact(b2Contact*) override { ++callbacks; }
};

// A floor two cells deep along the whole arena, with a two-cell pillar every 24 columns.
std::shared_ptr<const TileMap> Arena(int enemies) {
    // Covers the row of enemies with room at the end: for 200 of them the last starts at x = 599
    // and the arena is at least 604 units long, rounded up to a whole cell.
    int w = static_cast<int>(std::ceil((enemies * 3.0f + 4.0f) / TileMap::kCellSize));
    const int h = 6;
    std::ostringstream data;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            // Row 0 is the top of the map, so with h = 6 the floor is rows 4 and 5, and the
            // pillars stand on it in rows 2 and 3 at columns 12, 36, 60 and so on.
            bool solid = r >= h - 2 || ((r == h - 3 || r == h - 4) && c % 24 == 12);
            data << (r || c ? "," : "") << (solid ? 1 : 0);
        }
    std::ostringstream json;
    json
        << R"({"type":"map","width":)" << w << R"(,"height":)" << h
        << R"(,"tilewidth":32,"tileheight":32,"tilesets":[{"firstgid":1,"name":"t","tilewidth":32,)"
        << R"("tileheight":32,"columns":1,"tilecount":1,"image":"t.png"}],"layers":[{"type":"tilelayer",)"
        << R"("name":"Ground","data":[)" << data.str() << "]}]}";
    return TileMap::LoadFromText(json.str(), "arena.tmj");
}

// The centre starts 1 unit above the floor, so a box 1.6 high begins with a 0.2 gap and drops onto
// the floor during the warm-up ticks.
Vec2 EnemyStart(int i) {
    return {2.0f + 3.0f * i, kFloorTop + 1.0f};
}
// Shots are 0.61 apart and wrap round at the arena's width, at nine heights from 0.3 to 2.3 above
// the floor. Shot 10 starts at x = 6.1 and height 0.55.
Vec2 ProjectileStart(int j, float width) {
    return {std::fmod(j * 0.61f, width), kFloorTop + 0.3f + (j % 9) * 0.25f};
}
Vec2 ProjectileVelocity(int j) {
    return {j % 2 ? 15.0f : -15.0f, 0.0f};
}
// Turns round every 100 ticks, or 2 s, which is 4 units of free walking each way. All enemies
// share the direction, so their spacing of 3 does not close by itself.
float WalkSpeed(int tick) {
    return (tick / 100) % 2 ? -2.0f : 2.0f;
}

struct Stats {
    double mean = 0, p99 = 0;
};
// Keyed by kind, then {enemies, projectiles}, so that PrintSummary can pair an "ours" entry with
// the "raw" one of the same size.
std::map<std::pair<std::string, std::pair<int, int>>, Stats> results;

// Sorts the caller's samples in place. An empty list must leave early, since the mean would divide
// by zero and size() - 1 would wrap round.
void Record(benchmark::State& state, const std::string& kind, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    Stats s;
    for (double v : ms) s.mean += v;
    s.mean /= static_cast<double>(ms.size());
    // Nearest-rank percentile: 600 samples give rank 594, index 593, leaving six slower ticks
    // above it.
    s.p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(std::ceil(0.99 * ms.size())) - 1)];
    state.counters["mean_ms"] = s.mean;
    state.counters["p99_ms"] = s.p99;
    results[{kind, {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))}}] = s;
}

// Runs the harness and then the tick, timing only the tick. The harness gets one continuous tick
// number, 0 to 49 in the warm-up and from 50 on in the timed loop, so walking and shot resets
// carry on without a jump.
template <class Tick, class Harness>
void Measure(benchmark::State& state, const std::string& kind, Tick&& tick, Harness&& harness) {
    for (int i = 0; i < kWarmUp; ++i) {
        harness(i);
        tick();
    }
    std::vector<double> ms;
    int n = kWarmUp;
    int64_t before = callbacks;
    for (auto _ : state) {
        harness(n++);  // game code between ticks: not part of the tick's cost
        auto t0 = std::chrono::steady_clock::now();
        tick();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // Takes effect only because Sizes registers the benchmarks with UseManualTime; otherwise
        // the harness would count in the reported time.
        state.SetIterationTime(s);
        ms.push_back(s * 1000.0);
    }
    state.counters["callbacks_per_tick"] =
        static_cast<double>(callbacks - before) /
        static_cast<double>(std::max<int64_t>(1, state.iterations()));
    Record(state, kind, ms);
}

// Builds the scene on the shared PhysicsWorld, so settings are reset first and the scene is shut
// down last, after Measure has finished with the body pointers the harness captures.
void BM_OurSeam(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0)),
              projectiles = static_cast<int>(state.range(1));
    SceneManager::CreateEmptyScene("Bench");
    auto& world = PhysicsWorld::Instance();
    world.ResetSettings();
    auto map = Arena(enemies);
    Object* terrain = Object::Create("Terrain");
    terrain->layer = Layers::NameToLayer("Floor");
    terrain->AddComponent<TilemapCollider2D>()->SetTileMap(map);
    std::vector<Rigidbody2D*> walkers, shots;
    for (int i = 0; i < enemies; ++i) {
        Object* o = Object::Create("Enemy");
        o->tag = "Enemy";
        o->layer = Layers::NameToLayer("Enemy");
        o->transform.localPosition = EnemyStart(i);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(true);
        o->AddComponent<BoxCollider2D>()->SetSize({1.0f, 1.6f});
        o->AddComponent<Receiver>();
        walkers.push_back(rb);
    }
    const float width = map->Width() * TileMap::kCellSize;
    for (int j = 0; j < projectiles; ++j) {
        Object* o = Object::Create("Projectile");
        o->tag = "EnemyProjectile";
        o->layer = Layers::NameToLayer("EnemyProjectile");
        o->transform.localPosition = ProjectileStart(j, width);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFastTrigger(true);  // dynamic without gravity, as the game's shots are
        rb->SetGravityScale(0.0f);
        rb->SetVelocity(ProjectileVelocity(j));
        auto* box = o->AddComponent<BoxCollider2D>();
        box->SetSize({0.2f, 0.2f});
        box->SetTrigger(true);
        o->AddComponent<Receiver>();
        shots.push_back(rb);
    }
    auto harness = [&](int tick) {
        // Only the horizontal speed is replaced; keeping y lets gravity and floor contact go on
        // acting.
        for (Rigidbody2D* rb : walkers) rb->SetVelocity({WalkSpeed(tick), rb->Velocity().y});
        // At 15 units a second a shot covers 45 units in 150 ticks, then returns to its start.
        // Only the transform is written here, leaving the body to the sync inside the timed tick.
        if (tick % 150 == 0)
            for (int j = 0; j < projectiles; ++j)
                shots[j]->GetTransform().localPosition = ProjectileStart(j, width);
    };
    Measure(
        state, "ours", [&] { world.Simulate(kTick); }, harness);
    SceneManager::Shutdown();
}

void BM_RawBox2D(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0)),
              projectiles = static_cast<int>(state.range(1));
    b2World world(b2Vec2(0.0f, -9.81f));
    CountingListener listener;
    world.SetContactListener(&listener);
    auto map = Arena(enemies);
    const Vec2 cell = map->CellSize();
    // Uses the collider's own merging of solid cells, so the bare world gets its terrain as merged
    // rectangles and not one box per tile.
    for (const CellBounds& r : TilemapCollider2D::MergeSolidCells(*map)) {
        b2BodyDef def;
        // Cell rectangles are given by corner and size, while Box2D wants a centre and half
        // extents: x = 2 and width 4 give a centre at 4 cells and a half width of 2.
        def.position.Set((r.x + r.width * 0.5f) * cell.x, (r.y + r.height * 0.5f) * cell.y);
        b2PolygonShape box;
        box.SetAsBox(r.width * cell.x * 0.5f, r.height * cell.y * 0.5f);
        world.CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    std::vector<b2Body*> walkers, shots;
    for (int i = 0; i < enemies; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.position.Set(EnemyStart(i).x, EnemyStart(i).y);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.8f);
        b2FixtureDef fd;
        fd.shape = &box;
        // The box is 1.0 by 1.6, so this density gives each walker a mass of 1.
        fd.density = 1.0f / 1.6f;
        fd.friction = 0.4f;
        b2Body* b = world.CreateBody(&def);
        b->CreateFixture(&fd);
        walkers.push_back(b);
    }
    const float width = map->Width() * TileMap::kCellSize;
    for (int j = 0; j < projectiles; ++j) {
        b2BodyDef def;
        def.type = b2_dynamicBody;  // a kinematic sensor would never see the static floor
        def.gravityScale = 0.0f;
        def.position.Set(ProjectileStart(j, width).x, ProjectileStart(j, width).y);
        def.linearVelocity.Set(ProjectileVelocity(j).x, ProjectileVelocity(j).y);
        b2PolygonShape box;
        box.SetAsBox(0.1f, 0.1f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.isSensor = true;
        b2Body* b = world.CreateBody(&def);
        b->CreateFixture(&fd);
        shots.push_back(b);
    }
    auto harness = [&](int tick) {
        for (b2Body* b : walkers)
            b->SetLinearVelocity(b2Vec2(WalkSpeed(tick), b->GetLinearVelocity().y));
        if (tick % 150 == 0)
            for (int j = 0; j < projectiles; ++j)
                shots[j]->SetTransform(
                    b2Vec2(ProjectileStart(j, width).x, ProjectileStart(j, width).y), 0.0f);
    };
    Measure(
        state, "raw", [&] { world.Step(kTick, 8, 3); }, harness);
}

// The sizes without projectiles show the walkers alone; the last two differ by 5x in both counts,
// for the growth line in PrintSummary. The fixed 600 iterations make both kinds run the same
// ticks, 50 to 649, with the same turns and four shot resets.
void Sizes(benchmark::internal::Benchmark* b) {
    b->Args({200, 0})->Args({1000, 0})->Args({200, 1000})->Args({1000, 5000});
    b->Iterations(600)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RawBox2D)->Apply(Sizes);
BENCHMARK(BM_OurSeam)->Apply(Sizes);

void PrintSummary() {
    std::printf("\nphysics tick of %.2f s (mean / p99, ms)\n", kTick);
    std::printf("%8s %12s %18s %18s %12s\n", "enemies", "projectiles", "ours", "bare Box2D",
                "ours/bare");
    for (auto& [key, ours] : results) {
        if (key.first != "ours") continue;
        auto raw = results.find({"raw", key.second});
        // A benchmark filter can leave out the bare run, and then there is no ratio to print.
        if (raw == results.end()) continue;
        std::printf("%8d %12d %9.3f / %6.3f %9.3f / %6.3f %12.2f\n", key.second.first,
                    key.second.second, ours.mean, ours.p99, raw->second.mean, raw->second.p99,
                    ours.mean / raw->second.mean);
    }
    // These sizes must stay in step with Sizes; if either is not run, the growth line is left out.
    auto small = results.find({"ours", {200, 1000}});
    auto large = results.find({"ours", {1000, 5000}});
    if (small != results.end() && large != results.end())
        std::printf(
            "5x entities: %.2fx the time (dynamic walkers on Box2D; the level's aliens are "
            "measured by "
            "bench_enemies_tick)\n",
            large->second.mean / small->second.mean);
}
}  // namespace

// Written out instead of BENCHMARK_MAIN because the summary needs the results that Record stores
// during the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
