#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/DrawnWidget.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

/// The running game opened at the hub on a prepared store, for tests that look at its screens
/// drawn off-screen at 1280x720. The pictures go to ORBIT_SCREENSHOT_DIR when it is set (the
/// README's pictures are made so), else to a temporary folder.
class ScreenRunTest : public ::testing::Test {
  protected:
    /// Starts the game on a store that `fill` prepares, with the training done.
    void StartAtHub(const std::function<void(KeyValueStore&)>& fill) {
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir_.Path()));
            store.SetInt("completedTutorial", 1);
            fill(store);
            store.Save();
        }
        const char* out = std::getenv("ORBIT_SCREENSHOT_DIR");
        shots_ = out && *out ? out : dir_.File("shots");
        std::filesystem::create_directories(shots_);
        AppOptions o;
        o.screenshotDir = dir_.File("frames");
        o.screenshotEvery = 1000000;  // only the pictures taken by the test
        run_ = std::make_unique<GameRun>(dir_.Path(), o);
        ASSERT_TRUE(run_->Init());
        ASSERT_TRUE(run_->WaitForScene("Scenes/MainMenu"));
    }
    void Open(const std::string& path) {
        SceneManager::LoadSceneAsync(path);
        ASSERT_TRUE(run_->WaitForScene(path));
        run_->Frames(3);
    }
    std::string TextAt(const char* path) {
        Object* o = SceneManager::Find(path);
        return o ? o->GetComponent<Text>()->text : "<missing>";
    }
    /// Presses the button at path, then runs framesAfterTap_ frames.
    void Tap(const char* path) {
        Object* o = SceneManager::Find(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<Button>()->onClick.Raise();
        run_->Frames(framesAfterTap_);
    }
    /// Writes the picture and checks the widget at path is drawn over its background.
    void Picture(const std::string& name, const char* drawnPath) {
        run_->Frames(1);
        Renderer& r = run_->App().GetRenderer();
        const std::string png = shots_ + "/" + name;
        ASSERT_TRUE(r.SaveScreenshot(png));
        EXPECT_GT(std::filesystem::file_size(png), 5000u);
        Object* drawn = SceneManager::Find(drawnPath);
        ASSERT_NE(drawn, nullptr) << drawnPath;
        EXPECT_GT(PixelsUnlikeItsCorner(r, *drawn), 50) << drawnPath << " looks empty in " << png;
    }

    TempDir dir_;
    std::string shots_;
    std::unique_ptr<GameRun> run_;
    int framesAfterTap_ = 0;
};
