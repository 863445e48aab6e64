// One 60 Hz tick of a level full of aliens: N active enemies (all five kinds, moving and
// attacking) and 5 N live enemy projectiles over a real level terrain, physics and logic with
// no rendering. Beside it, the raw Box2D world with the same bodies (kinematic sensor boxes
// for the enemies, sensor circles for the projectiles, the hero and the ground), stepped the
// same way, so our cost can be read as a ratio of it. Per-tick mean and p99 are reported as
// counters; the ratios (of the fastest run of each case) are printed at the end.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Player.h"
#include "actors/enemies/EnemiesController.h"
#include "actors/enemies/projectiles/MonsterProjectile.h"
#include "content/actors/ActorPrefabs.h"
#include "content/enemies/EnemyPrefabs.h"
#include "content/enemies/EnemyProjectiles.h"
#include "content/level/LevelTemplates.h"
#include "core/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HeapSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
constexpr double kTick = 1.0 / 60.0;
constexpr int kWarmupTicks = 120;
// 20 s of play, so every attack kind comes round many times; ORBIT_BENCH_TICKS and
// ORBIT_BENCH_ROUNDS shorten a run (for profiling under a simulator).
int FromEnvironment(const char* name, int fallback) {
    const char* v = std::getenv(name);
    const int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : fallback;
}
const int kMeasuredTicks = FromEnvironment("ORBIT_BENCH_TICKS", 1200);
constexpr int kEnemiesPerStretch = 200;
constexpr float kStretch = 140.0f;  // about one level terrain (133 units) per 200 enemies
constexpr float kSpacing = kStretch / kEnemiesPerStretch;
const char* const kKinds[] = {"enemies/patroller", "enemies/chaser", "enemies/jumper",
                              "enemies/shooter", "enemies/skull_boss"};

struct TickStats {
    double meanMs = 0.0;
    double p99Ms = 0.0;
};
// Every run's mean tick, by case: the cases run in turns (200, 1000, 200, 1000, ...) so that a
// busy spell of a shared machine falls on both, and the fastest run of each is compared.
std::map<std::string, std::vector<double>> meansByName;

TickStats Summarise(std::vector<double>& ms) {
    TickStats s;
    for (double v : ms) s.meanMs += v;
    s.meanMs /= static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    s.p99Ms =
        ms[std::min(ms.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(ms.size())))];
    return s;
}

void Report(benchmark::State& state, std::vector<double>& ms, int enemies, const std::string& key) {
    TickStats s = Summarise(ms);
    state.counters["mean_ms"] = s.meanMs;
    state.counters["p99_ms"] = s.p99Ms;
    state.counters["enemies"] = enemies;
    state.counters["projectiles"] = 5 * enemies;
    meansByName[key + std::to_string(enemies)].push_back(s.meanMs);
}

// The enemies stand at the same density whatever their number, so that 5x the entities is a
// 5x longer level rather than a denser one.

/// Where enemy i stands: along its stretch of level, on the ground or one or two blocks up.
Vec2 EnemySpot(int i) {
    return {kSpacing * static_cast<float>(i),
            (i % 3 == 0) ? 0.0f : 2.56f * static_cast<float>(i % 3)};
}

/// A projectile in the open air above the level, flying slowly so that it lives its 5 s.
Vec2 ShotSpot(int n) {
    return {Random::Range(0.0f, kSpacing * static_cast<float>(n)), Random::Range(12.0f, 40.0f)};
}

void TopUpProjectiles(const Prefab& bolt, int wanted, int enemies) {
    // The aliens' own bodies (which never die here) are on the fast path too.
    int live = PhysicsWorld::Instance().FastBodyCount() - enemies;
    for (; live < wanted; ++live) {
        Object* shot = Object::Instantiate(bolt, nullptr, ShotSpot(enemies));
        const float angle = Random::Range(0.0f, 6.2831853f);
        shot->GetComponent<Game::Projectiles::MonsterProjectile>()->LaunchProjectile(
            {std::cos(angle), std::sin(angle) * 0.2f}, Random::Range(0.5f, 2.0f), 5, 1.0f, 0.0f);
    }
}

void RunLevel(benchmark::State& state, const std::string& key) {
    const int enemies = static_cast<int>(state.range(0));
    const int projectiles = 5 * enemies;
    Log::SetConsole(false);
    Screen::SetSize(1280, 720);
    Random::Seed(5);
    Engine engine(std::make_unique<SteppedClock>(kTick));
    SceneManager::CreateEmptyScene("Bench");
    PhysicsWorld::Instance().ResetSettings();
    EnemyProjectiles::PassThroughEnemies();  // as a level's build does
    // Enemies stand still while the game is paused: the measured level is being played.
    if (GameController::Instance) GameController::Instance->gamePaused = false;

    const float span = kSpacing * static_cast<float>(enemies);
    Object* cameraObject = Object::Create("Main Camera");
    cameraObject->transform.localPosition = {span * 0.5f, 0.0f};
    auto* camera = cameraObject->AddComponent<Camera>();
    // Every enemy within 1.1 view widths of the centre, so all of them act.
    camera->orthographicSize = std::max(5.0f, span * 0.5f / (2.0f * camera->Aspect()));
    // One stretch of terrain per 200 enemies, end to end, under a floor that runs on past the
    // last one: the enemies' shots meet as many walls whatever the level's length.
    for (int i = 0; i * kEnemiesPerStretch < enemies; ++i)
        Object::Instantiate(LevelTemplates::Terrain("levels/green_planet_01"), nullptr,
                            {kStretch * static_cast<float>(i), 0.0f});
    Object* floor = Object::Create("Floor");
    floor->layer = Layers::NameToLayer("Floor");
    floor->transform.localPosition = {span * 0.5f, -0.5f};
    floor->AddComponent<BoxCollider2D>()->SetSize({span + 20.0f, 1.0f});
    Object::Instantiate(ParticleEffectsPrefab());
    Object* hero = Object::Instantiate(PlayerPrefab(), nullptr, {span * 0.5f, 3.0f});
    hero->name = "Player";
    // The hero stays in the fight (no level controller gives it its health here): it keeps
    // firing at the aliens while their shots hit it.
    if (auto* player = hero->GetComponent<Player>())
        player->health = player->totalHealth = 1000000000;

    Object* level = Object::Create("Level");
    EnemiesController* population = AddEnemyPopulation(*level, Object::Create("Enemies", level));
    LevelParameters entries;
    for (int i = 0; i < enemies; ++i) {
        EnemyParameters e;
        e.enemyPrefab.id = kKinds[i % 5];
        e.transformPosition = EnemySpot(i);
        e.wayPoint1Position = e.transformPosition - Vec2{3.0f, 0.0f};
        e.wayPoint2Position = e.transformPosition + Vec2{3.0f, 0.0f};
        e.enemyWaypoints = {e.transformPosition, e.transformPosition + Vec2{3.0f, 0.0f},
                            e.transformPosition + Vec2{5.0f, 2.56f}};
        e.enemyHealth = 1000000;  // nobody dies: the cost of a full level
        e.enemyDamage = 0;
        e.coinLoot = 1;
        entries.enemyParameters.push_back(e);
    }
    population->InstantiateEnemiesForLevel(entries);
    const Prefab bolt = EnemyProjectiles::PlasmaBolt();
    TopUpProjectiles(bolt, projectiles, enemies);
    for (int i = 0; i < kWarmupTicks; ++i) {
        engine.RunFrame();
        TopUpProjectiles(bolt, projectiles, enemies);
    }

    std::vector<double> ms;
    ms.reserve(kMeasuredTicks);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        engine.RunFrame();
        auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
        TopUpProjectiles(bolt, projectiles, enemies);
    }
    Report(state, ms, enemies, key);
    SceneManager::Shutdown();
    PhysicsWorld::Instance().ResetSettings();
}
const int kRounds = FromEnvironment("ORBIT_BENCH_ROUNDS", 5);
void InTurns(benchmark::internal::Benchmark* b) {
    for (int round = 0; round < kRounds; ++round) b->Arg(200)->Arg(1000);
}
void BM_LevelTick(benchmark::State& state) {
    RunLevel(state, "level");
}
BENCHMARK(BM_LevelTick)
    ->Apply(InTurns)
    ->Iterations(kMeasuredTicks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same level at more sizes, once each: the cost per enemy (with its five shots) shows how
// the tick grows between and beyond the two sizes compared above.
constexpr int kSizes[] = {100, 200, 300, 500, 1000, 1500};
void BM_LevelTickBySize(benchmark::State& state) {
    RunLevel(state, "size");
}
BENCHMARK(BM_LevelTickBySize)
    ->Apply([](benchmark::internal::Benchmark* b) {
        for (int n : kSizes) b->Arg(n);
    })
    ->Iterations(kMeasuredTicks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same bodies in a bare Box2D world: what the physics alone would cost.
void BM_RawBox2DTick(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int projectiles = 5 * enemies;
    Random::Seed(5);
    b2World world({0.0f, -9.81f});
    const float span = kSpacing * static_cast<float>(enemies);

    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape groundBox;
    groundBox.SetAsBox(span * 0.5f, 0.5f, {span * 0.5f, -0.5f}, 0.0f);
    ground->CreateFixture(&groundBox, 0.0f);

    b2BodyDef heroDef;
    heroDef.type = b2_dynamicBody;
    heroDef.fixedRotation = true;
    heroDef.position = {span * 0.5f, 3.0f};
    b2Body* hero = world.CreateBody(&heroDef);
    b2PolygonShape heroBox;
    heroBox.SetAsBox(0.55f, 1.25f);
    hero->CreateFixture(&heroBox, 1.0f);

    std::vector<b2Body*> foes;
    for (int i = 0; i < enemies; ++i) {
        b2BodyDef d;
        d.type = b2_kinematicBody;
        const Vec2 p = EnemySpot(i);
        d.position = {p.x, p.y};
        b2Body* b = world.CreateBody(&d);
        b2PolygonShape box;
        box.SetAsBox(0.7f, 0.75f, {0.0f, 0.75f}, 0.0f);
        b2FixtureDef f;
        f.shape = &box;
        f.isSensor = true;
        b->CreateFixture(&f);
        foes.push_back(b);
    }
    for (int i = 0; i < projectiles; ++i) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.gravityScale = 0.0f;
        const Vec2 p = ShotSpot(enemies);
        d.position = {p.x, p.y};
        const float angle = Random::Range(0.0f, 6.2831853f), speed = Random::Range(0.5f, 2.0f);
        d.linearVelocity = {std::cos(angle) * speed, std::sin(angle) * 0.2f * speed};
        b2Body* b = world.CreateBody(&d);
        b2CircleShape c;
        c.m_radius = 0.18f;
        b2FixtureDef f;
        f.shape = &c;
        f.isSensor = true;
        f.density = 1.0f;
        b->CreateFixture(&f);
    }

    double accumulator = 0.0;
    float walk = 0.0f;
    auto tick = [&] {
        accumulator += kTick;
        while (accumulator + 1e-9 >= 0.02) {
            walk += 0.02f;
            // The enemies walk by their transforms, as ours do.
            for (b2Body* b : foes)
                b->SetTransform(b->GetPosition() + b2Vec2(std::sin(walk) * 0.02f, 0.0f), 0.0f);
            world.Step(0.02f, 8, 3);
            accumulator -= 0.02;
        }
    };
    for (int i = 0; i < kWarmupTicks; ++i) tick();
    std::vector<double> ms;
    ms.reserve(kMeasuredTicks);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        tick();
        auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        ms.push_back(seconds * 1000.0);
    }
    Report(state, ms, enemies, "raw");
}
BENCHMARK(BM_RawBox2DTick)
    ->Apply(InTurns)
    ->Iterations(kMeasuredTicks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void PrintRatios() {
    auto fastest = [](const std::string& key) {
        auto it = meansByName.find(key);
        return it == meansByName.end() || it->second.empty()
                   ? 0.0
                   : *std::min_element(it->second.begin(), it->second.end());
    };
    for (int n : {200, 1000}) {
        const double ours = fastest("level" + std::to_string(n)),
                     raw = fastest("raw" + std::to_string(n));
        if (ours > 0.0 && raw > 0.0)
            std::printf(
                "%d enemies, %d projectiles: level tick %.3f ms = %.2f x raw Box2D (%.3f ms)\n", n,
                5 * n, ours, ours / raw, raw);
    }
    const double small = fastest("level200"), large = fastest("level1000");
    if (small > 0.0 && large > 0.0)
        std::printf("5x the entities cost %.2fx the time\n", large / small);
    const double rawSmall = fastest("raw200"), rawLarge = fastest("raw1000");
    if (rawSmall > 0.0 && rawLarge > 0.0)
        std::printf("(raw Box2D: 5x the bodies cost %.2fx)\n", rawLarge / rawSmall);
    std::printf("(fastest of %d runs of each case, taken in turns)\n", kRounds);
    bool any = false;
    for (int n : kSizes) {
        const double ms = fastest("size" + std::to_string(n));
        if (ms <= 0.0) continue;
        if (!any) std::printf("cost per enemy and its 5 shots, by level size:\n");
        any = true;
        std::printf("  %5d enemies: %.3f ms a tick, %.3f us per enemy\n", n, ms, 1000.0 * ms / n);
    }
}
}  // namespace

int main(int argc, char** argv) {
    PrepareHeapForPlay();  // as the game does with --huge-pages
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatios();
    return 0;
}
