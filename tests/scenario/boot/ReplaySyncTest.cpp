// A recording replayed in the real game: each frame command is one frame on its clock step,
// its raw events reach the input layer while the device's own are ignored, and at a scene
// change the replay catches up with the recording whichever of the two got there first.
#include <SDL.h>

#include <fstream>

#include "app/GameApp.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/KeyValueStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

namespace {
std::string Repeat(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line;
    return s;
}
}  // namespace

TEST(ReplaySyncTest, FramesStepTheClockAndTheReplayMeetsTheRecordingAtEachScene) {
    struct Case {
        const char* what;
        int bootFrames;  // the recording's frames before the hub opened
    };
    // The boot waits for the backend's first answer: some frames here, a number of its own in
    // the recorded run.
    for (Case c : {Case{"the recording took longer to boot", 20000},
                   Case{"the recording booted quicker", 1}}) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir.Path()));
            store.SetInt("completedTutorial", 1);
            store.Save();
        }
        const std::string script = dir.File("recording.script");
        std::ofstream(script) << "seed 77\n"
                              << Repeat("frame 0.016666666666666666\n", c.bootFrames)
                              << "wait-scene Scenes/MainMenu\n"
                              << "key-down 7\n"
                              << Repeat("frame 0.03125\n", 4) << "quit\n";
        AppOptions o;
        o.inputScript = script;
        o.screenshotDir = dir.File("frames");  // off-screen: a live SDL event queue
        o.screenshotEvery = 1000000;
        GameRun run(dir.Path(), o);
        ASSERT_TRUE(run.Init());
        // The device's own key, pressed while the replay plays, is not taken.
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_A;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        double hubAt = -1;
        ASSERT_TRUE(run.RunUntil([&] {
            if (hubAt < 0 && run.InScene("Scenes/MainMenu")) hubAt = Time::realtimeSinceStartup;
            return run.App().GetEngine().QuitRequested();
        }));
        EXPECT_TRUE(run.InScene("Scenes/MainMenu"));
        if (c.bootFrames > 1) EXPECT_LT(run.App().FramesRun(), c.bootFrames);  // passed over
        // Four frames of 1/32 s after the hub opened, whatever the boot took.
        EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup - hubAt, 4 * 0.03125);
        EXPECT_TRUE(Input::KeyHeld(SDL_SCANCODE_D));
        EXPECT_FALSE(Input::KeyHeld(SDL_SCANCODE_A));
        EXPECT_EQ(Input::Horizontal(), 1.0f);
    }
}
