/*
 * Keeps one active and one persistent scene, replaces the active one on a load, and fans each
 * frame pass out to both. A load fills a scene off to the side, with `building` pointing at it
 * while its builder or a step runs, then hands it to Activate, which tears down the old scene
 * first. LoadSceneNow does all of this in one call, while LoadSceneAsync only queues a request
 * that EndOfFrame works off, one stage per call, through AdvanceLoad.
 */
#include "platform/engine/SceneManager.h"

#include <chrono>
#include <cstdio>

#include "platform/engine/Log.h"

namespace {
struct ManagerState {
    std::map<std::string, SceneManager::Builder> builders;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    Scene* building = nullptr;
    std::deque<std::shared_ptr<AsyncOperation>> queue;
    // the load in progress
    std::shared_ptr<AsyncOperation> op;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuild> build;
    size_t nextStep = 0;
    bool built = false;
    // When the load in progress began, for the duration in its log line.
    std::chrono::steady_clock::time_point began;
};
// Constructed on first use, so a Register call made during static initialisation of another source
// file still finds a ready map.
ManagerState& S() {
    static ManagerState s;
    return s;
}
Scene& EnsurePersistent() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
        s.persistent->Activate();
    }
    return *s.persistent;
}
}  // namespace

Event<const std::string&> SceneManager::SceneLoaded;

void SceneManager::Register(const std::string& path, Builder builder) {
    S().builders[path] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& path) {
    return S().builders.count(path) > 0;
}

Scene* SceneManager::ActiveScene() {
    return S().active.get();
}

Scene* SceneManager::PersistentScene() {
    return &EnsurePersistent();
}

// `building` wins over the active scene, so objects made by a builder land in the unfinished scene
// while the old one is still running. With neither, an empty scene is activated on the spot, which
// also raises SceneLoaded.
Scene* SceneManager::CreationTarget() {
    auto& s = S();
    if (s.building) return s.building;
    if (!s.active) CreateEmptyScene("Untitled");
    return s.active.get();
}

// The persistent scene comes first, so in every pass its components run before those of the active
// scene.
std::vector<Scene*> SceneManager::LiveScenes() {
    std::vector<Scene*> out;
    auto& s = S();
    if (s.persistent) out.push_back(s.persistent.get());
    if (s.active) out.push_back(s.active.get());
    return out;
}

std::vector<Object*> SceneManager::FindObjectsWithTag(const std::string& tag) {
    std::vector<Object*> out;
    for (Scene* sc : LiveScenes())
        for (Object* o : sc->FindObjectsWithTag(tag)) out.push_back(o);
    return out;
}

// The active scene is searched first and hides a persistent object at the same path.
Object* SceneManager::Find(const std::string& path) {
    auto& s = S();
    if (s.active)
        if (Object* o = s.active->Find(path)) return o;
    if (s.persistent) return s.persistent->Find(path);
    return nullptr;
}

void SceneManager::Activate(std::unique_ptr<Scene> scene,
                            std::optional<std::chrono::steady_clock::time_point> began) {
    auto& s = S();
    EnsurePersistent();
    s.active.reset();  // the previous scene's objects get OnDisable / OnDestroy here
    s.active = std::move(scene);
    // Runs once `active` is set, so code woken here already gets this scene from ActiveScene().
    s.active->Activate();
    if (began) {
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *began)
                .count();
        char took[48];
        std::snprintf(took, sizeof took, " in %.1f ms", ms);
        Log::Info("Scene loaded: " + s.active->Path() + took);
    } else {
        Log::Info("Scene loaded: " + s.active->Path());
    }
    SceneLoaded.Raise(s.active->Path());
}

Scene* SceneManager::CreateEmptyScene(const std::string& path) {
    Activate(std::make_unique<Scene>(path));
    return ActiveScene();
}

Scene* SceneManager::LoadSceneNow(const std::string& path) {
    auto& s = S();
    auto it = s.builders.find(path);
    if (it == s.builders.end()) {
        Log::Error("No scene registered at \"" + path + "\"");
        return nullptr;
    }
    const auto began = std::chrono::steady_clock::now();
    auto scene = std::make_unique<Scene>(path);
    SceneBuild build(*scene);
    s.building = scene.get();
    it->second(build);
    for (auto& step : build.steps_) step();
    // Cleared before Activate, so that objects created while the scene wakes go through the normal
    // active-scene route.
    s.building = nullptr;
    Activate(std::move(scene), began);
    return ActiveScene();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& path) {
    auto op = std::make_shared<AsyncOperation>();
    op->path = path;
    if (!IsRegistered(path)) {
        Log::Error("No scene registered at \"" + path + "\"");
        return op;
    }
    // Requests are built one at a time in the order queued; each finished one replaces the scene
    // before it.
    S().queue.push_back(op);
    return op;
}

void SceneManager::AdvanceLoad() {
    auto& s = S();
    if (!s.op) {
        if (s.queue.empty()) return;
        s.op = s.queue.front();
        s.queue.pop_front();
        s.began = std::chrono::steady_clock::now();
        s.scene = std::make_unique<Scene>(s.op->path);
        s.build = std::make_unique<SceneBuild>(*s.scene);
        s.nextStep = 0;
        s.built = false;
        s.building = s.scene.get();
        s.builders[s.op->path](*s.build);
        s.building = nullptr;
    } else if (s.nextStep < s.build->steps_.size()) {
        s.building = s.scene.get();
        s.build->steps_[s.nextStep++]();
        s.building = nullptr;
    } else {
        // Taken out of the state first, so the next call can start the next queued load. The build
        // goes before the scene it holds a reference to. `isDone` is set only after Activate
        // returns, so SceneLoaded listeners still see it false. The return matters too: the
        // progress code below would read the build just freed.
        auto op = std::move(s.op);
        s.build.reset();
        Activate(std::move(s.scene), s.began);
        op->progress = 1.0f;
        op->isDone = true;
        return;
    }
    // With three steps, the call that runs the builder leaves progress at 0, the next three give
    // 0.3, 0.6 and 0.9, and a fifth activates the scene. Without steps it goes straight to 0.9.
    size_t total = s.build->steps_.size();
    s.op->progress = total == 0 ? 0.9f : 0.9f * static_cast<float>(s.nextStep) / total;
}

void SceneManager::RunStart() {
    for (Scene* sc : LiveScenes()) sc->RunStart();
}
void SceneManager::RunUpdate() {
    for (Scene* sc : LiveScenes()) sc->RunUpdate();
}
void SceneManager::RunRoutines() {
    for (Scene* sc : LiveScenes()) sc->RunRoutines();
}
void SceneManager::RunLateUpdate() {
    for (Scene* sc : LiveScenes()) sc->RunLateUpdate();
}

void SceneManager::EndOfFrame() {
    // Collecting comes before AdvanceLoad because activation frees the old active scene, which
    // this list of raw pointers still names.
    for (Scene* sc : LiveScenes()) sc->CollectDestroyed();
    AdvanceLoad();
}

void SceneManager::Shutdown() {
    auto& s = S();
    // An unfinished load is dropped without setting `isDone`, so a caller still holding its
    // operation sees it stay incomplete.
    s.op.reset();
    s.build.reset();
    s.scene.reset();
    s.queue.clear();
    s.active.reset();
    s.persistent.reset();
    s.builders.clear();
}
