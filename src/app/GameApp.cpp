/*
 * Runs the game from start-up to exit: Run calls Init, then Loop, then Shutdown. Init sets up
 * folders, settings, services, renderer, clock and engine in order of need, and publishes many of
 * the objects it owns through static SetMain calls. Loop repeats Frame, which lets a script act,
 * steps the engine, and then gives the recorder, bots and shortcuts their turn. Any of these can
 * end the run by setting exitCode_ and asking the engine to quit. Shutdown saves the store and
 * withdraws the published pointers before their objects are destroyed.
 */
#include "app/GameApp.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "actors/audio/DeviceAudioOutput.h"
#include "analytics/CrashReporting.h"
#include "app/DevShortcut.h"
#include "app/FrameClock.h"
#include "app/InputScriptRunner.h"
#include "app/SceneShortcut.h"
#include "app/ScriptedRunEnd.h"
#include "app/autoplay/FirstRunAutoplay.h"
#include "app/autoplay/ScriptedLevelAutoplay.h"
#include "backend/LocalBackend.h"
#include "content/ContentRecords.h"
#include "content/Scenes.h"
#include "content/ads/HouseAdCardArt.h"
#include "content/level/LevelScene.h"
#include "hub/DisplaySettings.h"
#include "monetisation/NotificationsController.h"
#include "platform/ads/HouseAdsLayer.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/HeapSetup.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/input/AppLifecycle.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/WindowKeys.h"
#include "platform/notifications/DesktopNotificationService.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WindowRenderer.h"
#include "platform/services/DesktopAppAnalyticsService.h"
#include "platform/services/DesktopAttributionService.h"
#include "platform/services/DesktopCrashReporter.h"
#include "platform/services/DesktopDeviceInfo.h"
#include "platform/store/DataFolder.h"
#include "platform/store/DataRoot.h"
#include "platform/store/KeyValueStore.h"

namespace {
// Environment variables that carry settings, by setting key.
const std::pair<const char*, const char*> kEnvSettings[] = {
    {"backend_url", "ORBIT_BACKEND_URL"},
    {"geolocation_url", "ORBIT_GEOLOCATION_URL"},
    {"attribution_dev_key", "ORBIT_ATTRIBUTION_DEV_KEY"},
    {"attribution_app_id", "ORBIT_ATTRIBUTION_APP_ID"},
    {"ads_ready", "ORBIT_ADS_READY"},
    {"huge_pages", "ORBIT_HUGE_PAGES"},
    {"tracking_consent_required", "ORBIT_TRACKING_CONSENT_REQUIRED"},
};

// How long a scripted run that ends may wait for its queued requests to go out.
constexpr double kScriptedRunDrainSeconds = 3.0;

// A headless run paced to the wall clock plays at this rate.
constexpr int kRealtimeHeadlessFps = 60;

// The window's icon, under the data root.
constexpr const char* kIconFile = "icons/orbit-raid.svg";

// Window pixels per logical pixel, for trying a high-density display where the platform has
// none (X11): "2" opens the window at twice the logical size.
int RenderScaleFromEnvironment() {
    const char* v = std::getenv("ORBIT_RENDER_SCALE");
    // Unset and empty both mean the default, with no warning.
    if (!v || !*v) return 1;
    // atoi returns 0 for text that does not begin with a number, so such a value falls into the
    // range warning below.
    const int scale = std::atoi(v);
    if (scale < 1 || scale > 4) {
        Log::Warning(std::string("ORBIT_RENDER_SCALE=") + v + " is not 1 to 4; using 1");
        return 1;
    }
    return scale;
}

}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    // Covers runs whose Init failed, where Run returns without shutting down. After a normal run
    // it finds nothing left and returns at once.
    Shutdown();
}

// Fills Settings from the command line, the environment and the config file, in that order of
// rank. The two later sources pass false as the last argument to Set; the ranking depends on that
// leaving an existing value alone. An environment variable that is set but empty counts as not
// set.
void GameApp::LoadSettings() {
    Settings::Clear();
    if (!options_.backendUrl.empty()) Settings::Set("backend_url", options_.backendUrl);
    if (options_.hugePages) Settings::Set("huge_pages", "true");
    if (!options_.adsReady.empty()) Settings::Set("ads_ready", options_.adsReady);
    for (auto [key, env] : kEnvSettings)
        if (const char* v = std::getenv(env); v && *v) Settings::Set(key, v, false);
    std::string file = options_.configFile;
    // Remembered because a missing file is worth a warning only when the player named it; the
    // default config.json is optional.
    bool explicitFile = !file.empty();
    if (!explicitFile) file = DataFolder::File("config.json");
    if (std::filesystem::exists(file)) {
        std::ifstream in(file);
        // With exceptions turned off, bad JSON comes back as a discarded value, so a broken file
        // costs a warning and not the start.
        nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            Log::Warning("Settings file " + file + " is not a JSON object; ignored");
        } else {
            // Strings are taken as they are and other values as their JSON text, so true becomes
            // "true" and 0.5 becomes "0.5".
            for (auto& [key, value] : j.items())
                Settings::Set(key, value.is_string() ? value.get<std::string>() : value.dump(),
                              false);
        }
    } else if (explicitFile) {
        Log::Warning("Settings file " + file + " does not exist; ignored");
    }
}

void GameApp::PrepareHeapIfAsked() {
    // Opt-in: it only pays on levels of hundreds of aliens, and some kernels refuse the advice.
    if (!Settings::GetBool("huge_pages", false)) return;
    if (PrepareHeapForPlay())
        Log::Info("Heap grown and advised for huge pages");
    else
        Log::Warning("Heap set-up for huge pages not granted here; the heap stays as it is");
}

// Decides which backend the run talks to and leaves its address in backendUrl_. A configured
// address is taken without contacting it; otherwise a local one is started, and failing to start
// it fails Init.
bool GameApp::StartBackend() {
    backendUrl_ = Settings::Get("backend_url");
    if (!backendUrl_.empty()) {
        while (!backendUrl_.empty() && backendUrl_.back() == '/') backendUrl_.pop_back();
        return true;
    }
    // No backend configured: the embedded default, so a fresh install plays with no network.
    backend_ = std::make_unique<LocalBackend>();
    BackendOptions bo;
    bo.dbPath = DataFolder::File("backend.db");
    if (!backend_->Start(bo)) {
        error_ = "Could not start the local backend (" + bo.dbPath + ")";
        return false;
    }
    // Asked for only after Start has succeeded, when the backend is running.
    backendUrl_ = backend_->BaseUrl();
    Log::Info("Local backend at " + backendUrl_);
    return true;
}

// Returns false with the reason in error_ when a required step fails. What was built by then stays
// in place until the destructor's Shutdown, so each step must leave the members in a state that
// can be torn down.
bool GameApp::Init() {
    const auto began = std::chrono::steady_clock::now();
    // Has to come first: the log, config.json, the store and the local backend's database are all
    // placed in this folder.
    DataFolder::Set(options_.dataDir.empty() ? DataFolder::Path() : options_.dataDir);
    Log::SetFile(DataFolder::File("orbit-raid.log"));
    LoadSettings();
    // Follows LoadSettings because the data root may be named by a setting.
    if (!DataRoot::Start(options_.dataRoot, Settings::Get(DataRoot::kSettingKey), error_))
        return false;
    PrepareHeapIfAsked();

    std::optional<InputScript> script;
    if (!options_.inputScript.empty()) {
        script = InputScript::Load(options_.inputScript, error_);
        if (!script) return false;
    }
    // A recording's seed replays it; a recording made without one picks one and writes it.
    if (!options_.seed && script) options_.seed = script->Seed();
    // A recording must have a seed by now, because opening the recorder below dereferences it.
    if (!options_.seed && !options_.record.empty()) options_.seed = std::random_device{}();
    if (options_.seed) Random::Seed(*options_.seed);

    store_ = std::make_unique<KeyValueStore>();
    store_->Open(KeyValueStore::FileIn(DataFolder::Path()));
    KeyValueStore::SetMain(store_.get());
    KeyBindings::Load(*store_);

    RecordsResult records = ContentRecords::Load(DataRoot::Path());
    if (!records.ok) {
        error_ = records.error;
        return false;
    }
    if (!StartBackend()) return false;
    // Put into the records before they are published, so readers of ContentRecords find the
    // address in use and not the authored one.
    records.records.prodConfig.apiBaseUrl = backendUrl_;
    ContentRecords::Set(std::move(records.records));

    // From here on, services are created and then published as raw pointers. This object keeps
    // ownership, so Shutdown has to clear each published pointer before it destroys the service.
    http_ = std::make_unique<CurlHttpClient>();
    HttpClient::SetMain(http_.get());
    appAnalytics_ = std::make_unique<DesktopAppAnalyticsService>();
    AppAnalyticsService::SetMain(appAnalytics_.get());
    device_ = std::make_unique<DesktopDeviceInfo>();
    DeviceInfo::SetMain(device_.get());
    attribution_ = std::make_unique<DesktopAttributionService>();
    AttributionService::SetMain(attribution_.get());
    ads_ = std::make_unique<HouseAdsLayer>();
    ads_->SetCardTemplate(HouseAdCardPrefab());
    AdsLayer::SetMain(ads_.get());
    crashReporter_ = std::make_unique<DesktopCrashReporter>();
    CrashReporter::SetMain(crashReporter_.get());
    CustomAnalytics::CrashReporting::Configure();
    notifications_ = std::make_unique<DesktopNotificationService>(
        DataFolder::File(NotificationSchedule::kFileName));
    LocalNotificationService::SetMain(notifications_.get());
    NotificationsController::StartNewRun();

    // The renderer is chosen once for the run, so the whole script is searched for screenshot
    // commands beforehand. A headless run gets an off-screen renderer if any picture is wanted; a
    // windowed run keeps its window either way.
    bool wantsPixels = !options_.screenshotDir.empty();
    if (script)
        for (const auto& c : script->Commands())
            wantsPixels |= c.kind == InputCommand::Kind::Screenshot;
    RenderKind kind = !options_.headless ? RenderKind::Window
                      : wantsPixels      ? RenderKind::OffScreen
                                         : RenderKind::Headless;
    renderer_ = RenderBackend::Create(kind, WindowOptionsForRun());
    // Only a window is held to the player's cap; headless frames run as fast as they can,
    // unless asked to keep to the wall clock.
    if (renderer_->Kind() == RenderKind::Window)
        pacer_.SetCap(DisplaySettings::FrameCap());
    else if (options_.headless && options_.realtime)
        pacer_.SetCap(kRealtimeHeadlessFps);

    std::unique_ptr<Clock> clock;
    // --fixed-step applies in a window too. A plain headless run steps 1/60 s per frame however
    // fast it goes, while --headless --realtime without a fixed step follows the wall clock.
    double step = options_.fixedStep > 0 ? options_.fixedStep : 1.0 / 60.0;
    if (options_.fixedStep > 0 || (options_.headless && !options_.realtime))
        clock = std::make_unique<SteppedClock>(step);
    else
        clock = std::make_unique<WallClock>();
    // A recording writes each frame's clock step; its replay steps by them.
    const bool replay = script && script->StepsTheClock();
    if (replay || !options_.record.empty()) {
        // A replay passes no source, so its steps come from the script; a recording wraps the
        // clock chosen above and measures it. When a replay is itself being recorded, the script's
        // steps still drive the time.
        auto frameClock = std::make_unique<FrameClock>(replay ? nullptr : std::move(clock), step);
        // A plain pointer to a clock the engine is about to own, so it is valid only while engine_
        // exists.
        frameClock_ = frameClock.get();
        clock = std::move(frameClock);
    }
    engine_ = std::make_unique<Engine>(std::move(clock));
    // Both systems are given the engine by reference, so they are made after it and must be
    // destroyed before it.
    renderSystem_ = std::make_unique<RenderSystem>(*engine_, *renderer_);
    inputSystem_ = std::make_unique<InputSystem>(*engine_);
    // SDL's own controller database, then one shipped with the data, then the player's own.
    InputSystem::LoadControllerMappings(DataRoot::Path() + "/gamecontrollerdb.txt");
    InputSystem::LoadControllerMappings(DataFolder::File("gamecontrollerdb.txt"));
    // Sound: heard when there is an output, silent (and said once in the log) when not.
    audioDevice_ = std::make_unique<AudioDevice>();
    audioDevice_->Open();
    audioOutput_ = std::make_unique<DeviceAudioOutput>(*audioDevice_, DataRoot::Path());
    AudioOutput::SetCurrent(audioOutput_.get());

    SubscribeLifecycle();

    // A scripted run cannot go on from a level that was refused; the player is sent back.
    if (script || options_.planet >= 0)
        lifecycleSubs_.push_back(LevelRefused.Subscribe([this](const std::string&) {
            exitCode_ = 1;
            engine_->RequestQuit();
        }));
    if (script) {
        // The script is moved out here. Its seed, commands and clock mode had to be read earlier;
        // from now on use script_.
        script_ = std::make_unique<InputScriptRunner>(std::move(*script), *renderer_,
                                                      options_.screenshotDir);
        script_->SetClock(frameClock_);
    }

    RegisterScenes();
    if (!SceneManager::LoadSceneNow(kBootScenePath)) {
        error_ = "The boot scene could not be built";
        return false;
    }
    if (!options_.record.empty()) {
        // Collects the options that shape the play, written as they would be typed, for the
        // recorder to store. Planet 1, level 3 with a bot gives "--planet 1 --level 3 --autoplay".
        // Each part starts with a space, and the first one is cut off when the text is handed
        // over.
        std::string context;
        if (options_.planet >= 0)
            context += " --planet " + std::to_string(options_.planet) + " --level " +
                       std::to_string(options_.level);
        if (!options_.scene.empty()) context += " --scene " + options_.scene;
        // The frame's size is the screen the pointer and the camera work in.
        if (options_.windowWidth != AppOptions{}.windowWidth ||
            options_.windowHeight != AppOptions{}.windowHeight)
            context += " --window " + std::to_string(options_.windowWidth) + "x" +
                       std::to_string(options_.windowHeight);
        if (options_.autoplay)
            context += options_.autoplayDouble ? " --autoplay-double" : " --autoplay";
        recorder_ = std::make_unique<InputRecorder>();
        if (!recorder_->Open(options_.record, *options_.seed,
                             context.empty() ? "" : context.substr(1), error_))
            return false;
        // Passes SDL events to the recorder through a captured this, so the observer must be
        // removed before recorder_ is destroyed.
        inputSystem_->SetObserver([this](const SDL_Event& e) { recorder_->Event(e); });
        if (script_) script_->SetRecorder(recorder_.get());
        Log::Info("Recording the play into " + options_.record);
    }
    // The shortcuts and bots keep static state that outlives a GameApp, so they are cleared before
    // any is installed.
    DevShortcut::Reset();
    FirstRunAutoplay::Reset();
    ScriptedLevelAutoplay::Reset();
    SceneShortcut::Reset();
    if (!options_.scene.empty()) SceneShortcut::Install(options_.scene);
    // A chosen planet takes precedence over the first-run bot. With a script and no planet neither
    // is installed, and Frame calls the scripted-level bot directly.
    if (options_.planet >= 0)
        DevShortcut::Install(options_.planet, options_.level, options_.autoplay, options_.seed,
                             options_.autoplayDouble);
    else if (options_.autoplay && options_.inputScript.empty())
        FirstRunAutoplay::Install();
    initialised_ = true;
    char took[48];
    std::snprintf(
        took, sizeof took, "Boot took %.1f ms",
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
    Log::Info(took);
    return true;
}

void GameApp::Frame() {
    if (script_) {
        // The script acts before the engine runs, so its input is there for the coming frame. On
        // an error or a scripted quit the function returns early: no frame is run, counted or
        // recorded.
        if (!script_->BeforeFrame()) {
            Log::Error(script_->Error());
            exitCode_ = 1;
            engine_->RequestQuit();
            return;
        }
        if (script_->QuitRequested()) {
            engine_->RequestQuit();
            return;
        }
    }
    engine_->RunFrame();
    ++frames_;
    sceneFrames_.AfterFrame();
    // Comes after RunFrame, so Step() is the step of the frame just played. A recorder implies
    // that Init made frameClock_.
    if (recorder_) recorder_->EndOfFrame(frameClock_->Step());
    // With a script the player's way is the script's, and the bot only plays what it opens;
    // without one the bot takes the whole first run itself.
    const bool scripted = !options_.inputScript.empty();
    if (options_.autoplay && options_.planet < 0 && scripted) ScriptedLevelAutoplay::AfterFrame();
    SceneShortcut::AfterFrame();
    // A result from the scene shortcut ends the frame here, before the level shortcut, the
    // first-run bot and the periodic screenshot.
    if (auto code = SceneShortcut::ExitCode()) {
        exitCode_ = *code;
        engine_->RequestQuit();
        return;
    }
    if (options_.planet >= 0) {
        DevShortcut::AfterFrame();
        if (auto code = DevShortcut::ExitCode()) {
            exitCode_ = *code;
            engine_->RequestQuit();
        }
    } else if (options_.autoplay && !scripted) {
        FirstRunAutoplay::AfterFrame();
        if (auto code = FirstRunAutoplay::ExitCode()) {
            exitCode_ = *code;
            engine_->RequestQuit();
        }
    }
    // frames_ has already been raised, so with the default of 60 the first picture is of frame 60,
    // saved as frame_000060.png, and the next is of frame 120.
    if (!options_.screenshotDir.empty() && frames_ % options_.screenshotEvery == 0) {
        char name[32];
        std::snprintf(name, sizeof name, "frame_%06ld.png", frames_);
        std::filesystem::create_directories(options_.screenshotDir);
        renderer_->SaveScreenshot((std::filesystem::path(options_.screenshotDir) / name).string());
    }
}

// Evaluated for every kind of renderer, headless ones included, as Init passes the result to
// Create without a condition.
WindowOptions GameApp::WindowOptionsForRun() const {
    WindowOptions w;
    w.width = options_.windowWidth;
    w.height = options_.windowHeight;
    // --fullscreen holds for this run only; the stored choice is the player's.
    w.fullscreen = options_.fullscreen || DisplaySettings::StoredFullscreen();
    w.vsync = DisplaySettings::Vsync();
    w.renderScale = RenderScaleFromEnvironment();
    w.iconPath = DataRoot::Path() + "/" + kIconFile;
    return w;
}

void GameApp::SubscribeLifecycle() {
    // Losing the focus, going to the background or quitting saves what the player has; the
    // level pauses itself on the same events.
    const auto away = [this] {
        SaveStore();
        HoldSoundWhileAway();
    };
    lifecycleSubs_.push_back(AppLifecycle::FocusLost.Subscribe(away));
    lifecycleSubs_.push_back(AppLifecycle::WillEnterBackground.Subscribe(away));
    // Coming back needs no save, so these two subscriptions deal only with the sound.
    lifecycleSubs_.push_back(AppLifecycle::FocusGained.Subscribe([this] { HoldSoundWhileAway(); }));
    lifecycleSubs_.push_back(
        AppLifecycle::DidEnterForeground.Subscribe([this] { HoldSoundWhileAway(); }));
    lifecycleSubs_.push_back(AppLifecycle::LowMemory.Subscribe([this] { ReleaseMemory(); }));
    lifecycleSubs_.push_back(AppLifecycle::Terminating.Subscribe([this] { SaveStore(); }));
    // A quit request only marks the engine; Loop sees it before its next frame and then ends in
    // the usual order.
    lifecycleSubs_.push_back(
        AppLifecycle::QuitRequested.Subscribe([this] { engine_->RequestQuit(); }));
    lifecycleSubs_.push_back(WindowKeys::FullscreenToggleRequested.Subscribe(
        [] { DisplaySettings::ToggleFullscreen(); }));
    lifecycleSubs_.push_back(
        WindowKeys::ScreenshotRequested.Subscribe([this] { TakeScreenshot(); }));
    lifecycleSubs_.push_back(DisplaySettings::DisplaySettingsUpdated.Subscribe([this] {
        // The window test keeps a change of settings from replacing the fixed pace of a headless
        // real-time run.
        if (renderer_->Kind() == RenderKind::Window) pacer_.SetCap(DisplaySettings::FrameCap());
    }));
}

// Reads the current state instead of being told it, so one function serves both leaving and
// returning. When focus loss and the move to the background both arrive, the second call finds the
// sound already held and returns without another log line.
void GameApp::HoldSoundWhileAway() {
    // Held, not stopped: the music goes on where it was when the player is back.
    const bool away = AppLifecycle::Away();
    if (!audioOutput_ || audioOutput_->Paused() == away) return;
    audioOutput_->SetPaused(away);
    Log::Info(away ? "Sound held: the game is not in view" : "Sound back");
}

void GameApp::ReleaseMemory() {
    // The store first: a system short of memory may end the app next.
    SaveStore();
    // Pixels are counted as 4 bytes each below: 262144 of them make 1.0 MB.
    const Renderer::ReleasedArt freed = renderer_->ReleaseUnusedArt();
    char line[160];
    std::snprintf(line, sizeof line,
                  "Low memory: store saved; freed %d image sizes (%.1f MB) and %d texts not on "
                  "screen",
                  freed.imageSizes, static_cast<double>(freed.pixels) * 4.0 / (1024.0 * 1024.0),
                  freed.texts);
    Log::Info(line);
}

// Builds a file name from the local time to the second. A name already taken gets a counter
// starting at 2, so three pictures within one second end in ".png", "-2.png" and "-3.png", and
// none replaces another.
std::string GameApp::ScreenshotPath(const std::string& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base =
        (std::filesystem::path(folder) / ("screenshot-" + std::string(stamp))).string();
    std::string path = base + ".png";
    for (int n = 2; std::filesystem::exists(path); ++n)
        path = base + "-" + std::to_string(n) + ".png";
    return path;
}

void GameApp::TakeScreenshot() {
    // The window writes it at the end of the frame (the log line says where); off-screen at once.
    renderer_->SaveScreenshot(ScreenshotPath(DataFolder::Path(), std::time(nullptr)));
}

int GameApp::Loop() {
    while (!engine_->QuitRequested()) {
        // Tested before the frame, so --frames 0 plays none; a negative value means no limit.
        if (options_.frames >= 0 && frames_ >= options_.frames) break;
        Frame();
        pacer_.WaitForNextFrame();
    }
    EndOfPlay();
    // Must happen before Shutdown, while the engine and the HTTP client still exist. Interactive
    // runs skip this wait and close at once.
    if (script_ || options_.planet >= 0) DrainSendQueue(*engine_, kScriptedRunDrainSeconds);
    return exitCode_;
}

void GameApp::EndOfPlay() {
    // Applies to scripted and recorded runs alone; the state line is written while the scenes are
    // still loaded.
    if (!script_ && !recorder_) return;
    Log::Info(PlayStateLine(sceneFrames_.Count()));
    // Shutdown calls Finish again, so it has to tolerate a second call.
    if (recorder_) recorder_->Finish();
}

// Returns 2 when start-up fails, the code ParseCommandLine also uses for a bad size or planet
// pairing; otherwise the result is whatever the run left in exitCode_.
int GameApp::Run() {
    if (!Init()) {
        Log::Error(error_);
        return 2;
    }
    int code = Loop();
    Shutdown();
    return code;
}

void GameApp::SaveStore() {
    // Does nothing before the store exists. A failed save is logged and the run goes on.
    if (store_ && !store_->Save()) Log::Error("Could not save " + store_->Path());
}

// Takes down what Init built, users before the things they use. It can be called again, or after
// an Init that stopped partway, since most members are tested or simply reset.
void GameApp::Shutdown() {
    if (!engine_ && !store_) return;
    // Saved before anything is dismantled. The scenes go next, while the services they may call
    // are still published.
    SaveStore();
    SceneManager::Shutdown();
    lifecycleSubs_.clear();
    if (recorder_) recorder_->Finish();
    // Must precede recorder_.reset(), because the observer calls into the recorder.
    if (inputSystem_) inputSystem_->SetObserver(nullptr);
    recorder_.reset();
    // The script runner was given the renderer and the frame clock, so it goes before the engine
    // and the renderer.
    script_.reset();
    renderSystem_.reset();
    inputSystem_.reset();
    engine_.reset();
    renderer_.reset();
    AudioOutput::SetCurrent(nullptr);
    // The output was built on the device, so it is destroyed first.
    audioOutput_.reset();
    audioDevice_.reset();
    HttpClient::SetMain(nullptr);
    http_.reset();
    AppAnalyticsService::SetMain(nullptr);
    appAnalytics_.reset();
    DeviceInfo::SetMain(nullptr);
    device_.reset();
    AttributionService::SetMain(nullptr);
    attribution_.reset();
    AdsLayer::SetMain(nullptr);
    ads_.reset();
    CrashReporter::SetMain(nullptr);
    crashReporter_.reset();
    LocalNotificationService::SetMain(nullptr);
    notifications_.reset();
    // Stopped after the HTTP client is gone. There is no local backend when an address was
    // configured.
    if (backend_) backend_->Stop();
    backend_.reset();
    KeyValueStore::SetMain(nullptr);
    store_.reset();
    // Input and AppLifecycle are static, so they are reset for a later run in the same process.
    Input::Reset();
    AppLifecycle::Reset();
    // Closing the log file comes last, so messages from the steps above still reach it.
    Log::SetFile("");
}
