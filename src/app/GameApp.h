#pragma once
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/FramePacer.h"

#include "app/AppOptions.h"
#include "app/InputRecorder.h"

class HouseAdsLayer;
class Engine;
class Renderer;
class RenderSystem;
class KeyValueStore;
class LocalBackend;
class HttpClient;
class AppAnalyticsService;
class DeviceInfo;
class AttributionService;
class CrashReporter;
class LocalNotificationService;
class InputScriptRunner;
class FrameClock;
class InputSystem;
class AudioDevice;
class DeviceAudioOutput;
struct WindowOptions;

/// One run of the game: settings, data folder, store, records, the backend link, the window
/// (or headless / off-screen back end), the frame loop and a clean shutdown that saves.
class GameApp {
  public:
    explicit GameApp(AppOptions options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    /// Brings everything up and loads the boot scene. False with Error() set when the run
    /// cannot start (bad data, bad script, no backend).
    bool Init();
    /// One frame: the input script's step, then the engine frame.
    void Frame();
    /// Runs frames until quit, the frame limit or a script failure; returns the exit code.
    int Loop();
    /// Init + Loop + Shutdown.
    int Run();
    /// Saves the store and tears everything down (also done by the destructor).
    void Shutdown();

    const std::string& Error() const { return error_; }
    Engine& GetEngine() { return *engine_; }
    Renderer& GetRenderer() { return *renderer_; }
    /// The base address the game talks to (the in-process backend's when none was set).
    const std::string& BackendUrl() const { return backendUrl_; }
    long FramesRun() const { return frames_; }

    /// Where F12 writes its next screenshot: "screenshot-YYYYMMDD-HHMMSS.png" in the folder,
    /// at the local time `when`, numbered "-2", "-3", ... when that name is taken.
    static std::string ScreenshotPath(const std::string& folder, std::time_t when);

  private:
    void LoadSettings();
    /// Grows the heap for huge pages when the "huge_pages" setting is on.
    void PrepareHeapIfAsked();
    bool StartBackend();
    void SaveStore();
    /// The play is over (quit, frame limit): the recording ends, the play state is logged.
    void EndOfPlay();
    /// Window options from the command line, the stored display settings and the environment.
    WindowOptions WindowOptionsForRun() const;
    /// Lifecycle: saving, the level's pause (its own subscription), sound held while away,
    /// caches freed on low memory; the window keys F11 and F12.
    void SubscribeLifecycle();
    void HoldSoundWhileAway();
    void ReleaseMemory();
    void TakeScreenshot();

    AppOptions options_;
    std::string error_;
    std::string backendUrl_;
    long frames_ = 0;
    int exitCode_ = 0;
    bool initialised_ = false;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<LocalBackend> backend_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AppAnalyticsService> appAnalytics_;
    std::unique_ptr<DeviceInfo> device_;
    std::unique_ptr<AttributionService> attribution_;
    std::unique_ptr<CrashReporter> crashReporter_;
    std::unique_ptr<LocalNotificationService> notifications_;
    std::unique_ptr<HouseAdsLayer> ads_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<RenderSystem> renderSystem_;
    std::unique_ptr<InputSystem> inputSystem_;
    std::unique_ptr<InputScriptRunner> script_;
    std::unique_ptr<InputRecorder> recorder_;
    FrameClock* frameClock_ = nullptr;  // the engine's clock in a recorded or replayed run
    SceneFrames sceneFrames_;
    std::unique_ptr<AudioDevice> audioDevice_;
    std::unique_ptr<DeviceAudioOutput> audioOutput_;
    std::vector<Subscription> lifecycleSubs_;
    FramePacer pacer_;
};
