#pragma once
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Scene.h"

/// Handed to a scene builder: the scene to fill, and a way to split heavy work into steps
/// that run one per frame so the load reports progress.
class SceneBuild {
  public:
    explicit SceneBuild(Scene& scene) : scene_(scene) {}
    Scene& GetScene() { return scene_; }
    /// Queues work to run on a later frame of the load (textures, maps, ...).
    void AddStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

  private:
    friend class SceneManager;
    Scene& scene_;
    std::vector<std::function<void()>> steps_;
};

/// The state of an asynchronous scene load, polled by loading screens.
struct AsyncOperation {
    std::string path;
    /// 0..1; reaches 0.9 once the scene is built, 1 when it has become active.
    float progress = 0.0f;
    bool isDone = false;
};

/// Scenes registered by path, the active scene, and the persistent scene that holds objects
/// which survive scene changes. Loads complete at the end of a frame; activating a scene
/// destroys the previous one.
class SceneManager {
  public:
    using Builder = std::function<void(SceneBuild&)>;

    /// Registers a builder under a path such as "Scenes/Level" (replaces an earlier one).
    static void Register(const std::string& path, Builder builder);
    static bool IsRegistered(const std::string& path);
    /// Builds and activates a scene at once (the boot scene; tests).
    static Scene* LoadSceneNow(const std::string& path);
    /// Starts building the scene over the next frames; it becomes active when done.
    /// An unknown path logs an error and yields an operation that never completes.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& path);
    /// An empty active scene, for tests.
    static Scene* CreateEmptyScene(const std::string& path);

    static Scene* ActiveScene();
    static Scene* PersistentScene();
    /// Where Object::Create puts new roots: the scene being built, else the active scene.
    static Scene* CreationTarget();
    /// The active scene and the persistent scene (for whole-world queries).
    static std::vector<Scene*> LiveScenes();
    /// Objects with a tag in every live scene.
    static std::vector<Object*> FindObjectsWithTag(const std::string& tag);
    static Object* Find(const std::string& path);

    /// Raised with the path each time a scene becomes active.
    static Event<const std::string&> SceneLoaded;

    // Frame loop.
    static void RunStart();
    static void RunUpdate();
    static void RunRoutines();
    static void RunLateUpdate();
    /// Collects destroyed objects and advances a pending load.
    static void EndOfFrame();
    /// Destroys every scene and forgets registrations (end of run; between tests).
    static void Shutdown();

  private:
    /// Makes the scene the active one; with the time its load began, the log line says how long
    /// the load took.
    static void Activate(std::unique_ptr<Scene> scene,
                         std::optional<std::chrono::steady_clock::time_point> began = {});
    static void AdvanceLoad();
};
