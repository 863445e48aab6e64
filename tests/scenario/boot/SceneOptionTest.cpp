#include "platform/store/KeyValueStore.h"
#include "support/GameRun.h"
#include "support/TempDir.h"

// `--scene PATH` opens a scene no flow leads to once the boot has settled.
TEST(SceneOptionTest, OpensTheClassicScreensAfterTheBootAndRefusesUnknownOnes) {
    for (const char* path : {"Scenes/ClassicMainMenu", "Scenes/SelectLevel", "Scenes/WeaponsEditor",
                             "Scenes/LooksEditor", "Scenes/LooksNEW"}) {
        SCOPED_TRACE(path);
        TempDir dir;
        {
            KeyValueStore store;
            store.Open(KeyValueStore::FileIn(dir.Path()));
            store.SetInt("completedTutorial", 1);
            store.Save();
        }
        AppOptions o;
        o.scene = path;
        GameRun run(dir.Path(), o);
        ASSERT_TRUE(run.Init());
        EXPECT_TRUE(run.WaitForScene(path));
        run.Frames(3);
        EXPECT_TRUE(run.InScene(path));
    }
    TempDir dir;
    AppOptions o;
    o.scene = "Scenes/Nowhere";
    o.frames = 600;  // a bound: the run should end long before
    GameRun run(dir.Path(), o);
    ASSERT_TRUE(run.Init());
    EXPECT_EQ(run.App().Loop(), 2);
    EXPECT_LT(run.App().FramesRun(), 600);
}
