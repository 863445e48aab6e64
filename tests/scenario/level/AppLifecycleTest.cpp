// The real game, headless, told by the system what phones tell an app: going to the
// background, losing the focus, coming back, running short of memory; and the window keys.
// The events go in through SDL's queue and event filter, as the system's would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

#include "actors/audio/AudioOutput.h"
#include "app/GameApp.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/store/KeyValueStore.h"
#include "support/LevelRun.h"

namespace {
constexpr const char* kPauseOverlay = "MainCanvas/PauseOverlay";

// The value under key in the store file as another reader finds it: what was saved.
float OnDisk(const std::string& dataDir, const char* key) {
    KeyValueStore disk;
    disk.Open(KeyValueStore::FileIn(dataDir));
    return disk.GetFloat(key, -1.0f);
}

SDL_Event AppEvent(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}
SDL_Event WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}
SDL_Event KeyDown(SDL_Scancode code) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = code;
    return e;
}

void Push(SDL_Event e) {
    ASSERT_GE(SDL_PushEvent(&e), 0) << SDL_GetError();
}
}  // namespace

TEST(AppLifecycleTest, GoingAwaySavesTheStorePausesTheLevelAndHoldsTheSoundUntilTheGameIsBack) {
    struct Case {
        const char* name;
        SDL_Event away, back;
    };
    const Case cases[] = {
        {"background", AppEvent(SDL_APP_WILLENTERBACKGROUND), AppEvent(SDL_APP_DIDENTERFOREGROUND)},
        {"focus", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST),
         WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        LevelRun level(dir.Path());
        ASSERT_TRUE(level.Open());
        ASSERT_TRUE(level.Start());
        // A slider leaves its value in memory until the store's next save.
        KeyValueStore::Main().SetFloat("music_sound", 0.25f);
        ASSERT_EQ(OnDisk(dir.Path(), "music_sound"), -1.0f);
        ASSERT_FALSE(AudioOutput::Current().Paused());

        Push(c.away);
        level.Run().Frames(1);
        EXPECT_FLOAT_EQ(OnDisk(dir.Path(), "music_sound"), 0.25f);
        EXPECT_NE(LevelRun::Active(kPauseOverlay), nullptr);
        EXPECT_EQ(Time::timeScale, 0.0f);
        EXPECT_TRUE(AudioOutput::Current().Paused());

        Push(c.back);
        level.Run().Frames(1);
        EXPECT_FALSE(AudioOutput::Current().Paused());
        // Back in the game, the level waits under its pause panel for the player.
        EXPECT_NE(LevelRun::Active(kPauseOverlay), nullptr);
        EXPECT_EQ(Time::timeScale, 0.0f);
    }
}

TEST(AppLifecycleTest, LowMemorySavesTheStoreAndFreesTheArtNotOnScreen) {
    TempDir dir;
    AppOptions drawn;  // pictures are drawn (off-screen), so there are caches to free
    drawn.screenshotDir = dir.File("frames");
    drawn.screenshotEvery = 1000000;
    LevelRun level(dir.Path(), 0, 1, drawn);
    ASSERT_TRUE(level.Open());
    ASSERT_TRUE(level.Start());  // the start panel's art is off screen from now on
    level.Run().Frames(2);
    KeyValueStore::Main().SetFloat("fx_sound", 0.75f);

    Log::Capture log;
    Push(AppEvent(SDL_APP_LOWMEMORY));
    level.Run().Frames(1);
    EXPECT_FLOAT_EQ(OnDisk(dir.Path(), "fx_sound"), 0.75f);
    std::smatch m;
    std::string line;
    for (const std::string& l : log.Lines())
        if (l.find("Low memory") != std::string::npos) line = l;
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(freed (\d+) image sizes)"))) << line;
    EXPECT_GT(std::stoi(m[1]), 0) << line;
    // Play goes on: the level is not paused by it.
    EXPECT_GT(Time::timeScale, 0.0f);
}

TEST(AppLifecycleTest, F12WritesAScreenshotIntoTheDataFolderAndSaysWhere) {
    TempDir dir;
    AppOptions drawn;
    drawn.screenshotDir = dir.File("frames");
    drawn.screenshotEvery = 1000000;
    GameRun run(dir.Path(), drawn);
    ASSERT_TRUE(run.Init());
    run.Frames(2);
    Log::Capture log;
    Push(KeyDown(SDL_SCANCODE_F12));
    run.Frames(1);
    std::vector<std::filesystem::path> shots;
    for (const auto& f : std::filesystem::directory_iterator(dir.Path()))
        if (std::regex_match(f.path().filename().string(),
                             std::regex(R"(screenshot-\d{8}-\d{6}\.png)")))
            shots.push_back(f.path());
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(log.Contains("Screenshot saved: " + shots[0].string()));
    std::ifstream png(shots[0], std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    // Another one in the same second gets a number instead of overwriting the first.
    const std::time_t then = 1700000000;
    const std::string first = GameApp::ScreenshotPath(dir.Path(), then);
    std::ofstream(first).put('x');
    const std::string second = GameApp::ScreenshotPath(dir.Path(), then);
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.png");
    std::ofstream(second).put('x');
    EXPECT_EQ(GameApp::ScreenshotPath(dir.Path(), then),
              first.substr(0, first.size() - 4) + "-3.png");
}
