/*
 * Starts the whole game on a temporary data folder and follows its boot from outside, through
 * active scene objects, the log and the key-value store. The saved completedTutorial flag sets the
 * route: without it the boot stops at the hero choice, with it the game goes on to the main menu,
 * so tests write the flag to the store file before starting a run. Other cases cover the loading
 * text, a backend that is down and an off-screen screenshot.
 */
#include <filesystem>

#include "backend/LocalBackend.h"
#include "content/GameLoader.h"
#include "core/GameController.h"
#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
// Gives null for a missing object and for a hidden one alike, so a null result does not tell
// which.
Object* ActiveObject(const std::string& path) {
    Object* o = SceneManager::Find(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
}
}  // namespace

// 0.125 and 0.375 are exact in binary, so the percentages are true halves: 12.5 goes down to 12
// and 37.5 up to 38. Rounding halves up would give 13 for the first.
TEST(LoadingTextTest, RoundsHalvesToTheEvenNeighbour) {
    EXPECT_EQ(GameLoader::LoadingText(0.125f), "Loading...12%");
    EXPECT_EQ(GameLoader::LoadingText(0.375f), "Loading...38%");
    EXPECT_EQ(GameLoader::LoadingText(0.9f), "Loading...90%");
    EXPECT_EQ(GameLoader::LoadingText(0.0f), "Loading...0%");
    EXPECT_EQ(GameLoader::LoadingText(1.0f), "Loading...100%");
}

TEST(BootTest, FirstRunShowsTheCharacterChoiceThenSecondRunCountsAndForcesTheMapTutorial) {
    TempDir dir;
    {
        // Starts before the run so that lines logged during Init are caught too.
        Log::Capture log;
        GameRun run(dir.Path());
        ASSERT_TRUE(run.Init());
        EXPECT_TRUE(log.Contains("Scene loaded: Scenes/Boot"));
        ASSERT_TRUE(
            run.RunUntil([] { return ActiveObject("Canvas/ChooseYourHeroTab") != nullptr; }));
        EXPECT_TRUE(log.Contains("Character choice shown"));
        EXPECT_EQ(KeyValueStore::Main().GetInt("currentSession", 0), 1);
        ASSERT_NE(GameController::Instance, nullptr);
        EXPECT_EQ(GameController::Instance->levelAttemptsWithNoAds, 0);
        EXPECT_EQ(KeyValueStore::Main().GetInt("completedMapTutorial", 0), 0);
        // The loading bar stays hidden while the hero is chosen.
        EXPECT_EQ(ActiveObject("Canvas/LoadingSlider"), nullptr);

        std::string why;
        ASSERT_TRUE(
            UiSystem::Tap(SceneManager::Find("Canvas/ButtonsCanvas/ChooseAdventurer"), &why))
            << why;
        ASSERT_TRUE(run.WaitForScene("Scenes/Tutorial"));
        ASSERT_NE(GameController::Instance, nullptr);  // the services survive the scene change
    }
    {
        // The first run ended with its block, so it cannot overwrite this edit; the flag stands
        // for a tutorial played to the end.
        KeyValueStore store;
        store.Open(KeyValueStore::FileIn(dir.Path()));
        store.SetInt("completedTutorial", 1);
        store.Save();
    }
    GameRun run(dir.Path());
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.WaitForScene("Scenes/MainMenu"));
    EXPECT_EQ(KeyValueStore::Main().GetInt("currentSession", 0), 2);
    EXPECT_EQ(GameController::Instance->levelAttemptsWithNoAds, 10);
    EXPECT_EQ(KeyValueStore::Main().GetInt("completedMapTutorial", 0), 1);
}

TEST(BootTest, BackendDownHoldsTheBootAtTheGateUntilItReturns) {
    TempDir dir;
    LocalBackend backend;
    BackendOptions bo;
    bo.dbPath = dir.File("backend-test.db");
    ASSERT_TRUE(backend.Start(bo));
    backend.SetDown(true);

    AppOptions o;
    o.backendUrl = backend.BaseUrl();
    GameRun run(dir.Path(), o);
    ASSERT_TRUE(run.Init());
    ASSERT_TRUE(run.RunUntil(
        [] { return ActiveObject("Canvas/CanvasPanel/NoConnectionError") != nullptr; }));
    run.Frames(600);  // ten seconds of game clock: still held, no services past the gate
    EXPECT_NE(ActiveObject("Canvas/CanvasPanel/NoConnectionError"), nullptr);
    EXPECT_EQ(GameController::Instance, nullptr);

    backend.SetDown(false);
    ASSERT_TRUE(run.RunUntil([] { return ActiveObject("Canvas/ChooseYourHeroTab") != nullptr; }));
    // Plain Find, unlike ActiveObject, does not filter out hidden objects, so the panel must be
    // gone, not just hidden.
    EXPECT_EQ(SceneManager::Find("Canvas/CanvasPanel/NoConnectionError"), nullptr);
    EXPECT_EQ(KeyValueStore::Main().GetInt("currentSession", 0), 1);
    // The game stops before its backend, so it does not run on without the server.
    run.Stop();
    backend.Stop();
}

TEST(BootTest, OffScreenFrameOfTheLoadingScreenIsWritten) {
    TempDir dir;
    {
        KeyValueStore store;
        store.Open(KeyValueStore::FileIn(dir.Path()));
        // With the tutorial done the boot does not stop at the hero choice, where the loading bar
        // stays hidden.
        store.SetInt("completedTutorial", 1);
        store.Save();
    }
    AppOptions o;
    o.screenshotDir = dir.File("shots");
    o.screenshotEvery = 100000;  // only the frame taken below
    GameRun run(dir.Path(), o);
    ASSERT_TRUE(run.Init());
    ASSERT_EQ(run.App().GetRenderer().Kind(), RenderKind::OffScreen);
    // The frame in which the bar appears is drawn with it (the load finishes a frame later).
    ASSERT_TRUE(run.RunUntil([] { return ActiveObject("Canvas/LoadingSlider") != nullptr; }));
    auto* text = SceneManager::Find("Canvas/LoadingSlider/LoadingText");
    ASSERT_NE(text, nullptr);
    const std::string png = dir.File("shots/boot.png");
    std::filesystem::create_directories(dir.File("shots"));
    ASSERT_TRUE(run.App().GetRenderer().SaveScreenshot(png));
    EXPECT_GT(std::filesystem::file_size(png), 2000u);
    // The text is drawn: some pixel in the text's box differs from the background.
    auto bg = run.App().GetRenderer().ReadPixel(5, 5);
    Rect r = UiSystem::ScreenRectOf(*text);
    bool differs = false;
    // Steps of 2 in both directions sample about a quarter of the box's pixels, and both loops end
    // at the first one that differs.
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w) && !differs; x += 2)
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h) && !differs; y += 2)
            differs = run.App().GetRenderer().ReadPixel(x, y) != bg;
    EXPECT_TRUE(differs);
}
