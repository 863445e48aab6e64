/*
 * Loads scenes by registered path and steps frames to see when the switch happens. LoadSceneAsync
 * hands back an operation, and running frames is what carries it forward. The tests follow a load
 * with build steps, an object that outlives one, and a path with no scene behind it.
 */
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace {
struct Marker : Component {};
}  // namespace

class SceneManagerTest : public EngineFixture {};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressThenReplacesTheSceneAndLogsIt) {
    int steps = 0;
    SceneManager::Register("Scenes/Two", [&](SceneBuild& b) {
        Object::Create("inTwo")->AddComponent<Marker>();
        b.AddStep([&] { ++steps; });
        b.AddStep([&] { ++steps; });
    });
    Object::Create("inOne");
    Log::Capture log;
    auto op = SceneManager::LoadSceneAsync("Scenes/Two");
    std::vector<float> progress;
    // The limit of 20 readings ends the loop if the load never completes.
    while (!op->isDone && progress.size() < 20) {
        progress.push_back(op->progress);
        Frames(1);
    }
    // Each value is read before its frame runs: 0 at the call and after the first frame, then 0.45
    // with one of two steps done and 0.9 with both. The fourth frame finishes the load.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.0f, 0.45f, 0.9f}));
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(SceneManager::ActiveScene()->Path(), "Scenes/Two");
    EXPECT_NE(SceneManager::Find("inTwo"), nullptr);
    EXPECT_EQ(SceneManager::Find("inOne"), nullptr);
    EXPECT_TRUE(log.Contains("Scene loaded: Scenes/Two in "));  // with how long it took
    EXPECT_TRUE(log.Contains(" ms"));
}

TEST_F(SceneManagerTest, ObjectsMarkedToSurviveKeepLivingAcrossLoads) {
    SceneManager::Register("Scenes/Next", [](SceneBuild&) {});
    Object* keeper = Object::Create("keeper");
    Object::Create("child", keeper);
    Object::DontDestroyOnLoad(keeper);
    // The Ref is what can tell after the load whether keeper still lives; the raw pointer cannot.
    Ref<Object> ref(keeper);
    auto op = SceneManager::LoadSceneAsync("Scenes/Next");
    ASSERT_TRUE(RunUntil([&] { return op->isDone; }, 10));
    ASSERT_TRUE(ref);
    EXPECT_NE(SceneManager::Find("keeper/child"), nullptr);
}

TEST_F(SceneManagerTest, UnknownPathIsReportedAndNeverCompletes) {
    Log::Capture log;
    auto op = SceneManager::LoadSceneAsync("Scenes/Missing");
    Frames(3);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(log.Contains("No scene registered at \"Scenes/Missing\""));
}
